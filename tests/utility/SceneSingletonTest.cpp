/*
 * Covers two kinds of singleton: components that live on objects in the scene, and a plain object
 * without the engine. Asking a scene singleton for its instance first looks for an active
 * component in the scene and otherwise creates an object that outlives scene loads. What happens
 * after destruction differs by type: an ordinary one is replaced at the next call, while the
 * routine host stays gone. Instances are held in static state, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/SceneSingleton.h"
#include "utility/singletons/Singleton.h"

using namespace QuillbeamGames;
using engine::LogLevel;

namespace {

class Counter : public SceneSingleton<Counter> {
  public:
    // Static, so the count can still be read after the component itself has been destroyed. The
    // fixture sets it back to 0.
    static inline int handledDestroys = 0;

  protected:
    void HandleDestroyed() override { ++handledDestroys; }
};

// Asks for its own instance while it wakes.
class SelfAsking : public SceneSingleton<SelfAsking> {
  public:
    SelfAsking* seenInAwake = nullptr;

  protected:
    // This runs while the outer Instance call is still creating the component. The nested call
    // must find the component being made, or it would create a second one, which would ask again
    // in turn.
    void Awake() override { seenInAwake = Instance(); }
};

class Settings : public Singleton<Settings> {
  public:
    int value = 0;
};

class SceneSingletonTest : public testing_support::UtilityEngineTest {
  protected:
    SceneSingletonTest() {
        // The name registered here is the one that the log messages checked below contain.
        engine::TypeRegistry::Global().Class<Counter>("Tests.Counter").Base<engine::Behaviour>();
        // Static instances outlive a single test, so one left by an earlier test would point into
        // an engine that is gone. They are cleared before the first scene loads and again in the
        // destructor.
        Counter::ResetInstance();
        SelfAsking::ResetInstance();
        Counter::handledDestroys = 0;
        E().RegisterScene("Lobby", [](engine::Scene&) {});
        E().RegisterScene("Other", [](engine::Scene&) {});
        E().LoadScene("Lobby");
    }
    ~SceneSingletonTest() override {
        Counter::ResetInstance();
        SelfAsking::ResetInstance();
        Settings::ResetInstance();
    }
};

}  // namespace

TEST_F(SceneSingletonTest, MissingSingletonIsCreatedOnceAndSurvivesASceneLoad) {
    Counter* first = Counter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->GetName(), "Singleton_Counter");
    EXPECT_TRUE(log.sink->Contains("was created lazily", LogLevel::Warning));

    E().LoadScene("Other");
    EXPECT_TRUE(engine::IsAlive(first));
    // The same pointer and a count of one together show that the load neither destroyed the object
    // nor led to a second one.
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(E().FindObjectsOfType<Counter>().size(), 1u);
}

TEST_F(SceneSingletonTest, OneComponentInTheSceneIsFoundAndReported) {
    auto* go = engine::GameObject::Create("Placed");
    auto* placed = go->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), placed);
    EXPECT_TRUE(
        log.sink->Contains("[Singleton] Placed (Tests.Counter) was created", LogLevel::Info));
    // A component found in the scene is reported as information only. The warning about lazy
    // creation belongs to the case where none was found.
    EXPECT_FALSE(log.sink->Contains("lazily"));
}

TEST_F(SceneSingletonTest, TwoComponentsReportTheCountAndTheFirstIsUsed) {
    auto* a = engine::GameObject::Create("A")->AddComponent<Counter>();
    engine::GameObject::Create("B")->AddComponent<Counter>();
    // The duplicate is reported as an error, but the call still returns a usable instance, the
    // component that was added first.
    EXPECT_EQ(Counter::Instance(), a);
    EXPECT_TRUE(log.sink->Contains("[Singleton] Tests.Counter already has 2 in the scene",
                                   LogLevel::Error));
}

TEST_F(SceneSingletonTest, InactiveComponentsAreNotFound) {
    auto* go = engine::GameObject::Create("Hidden");
    go->AddComponent<Counter>();
    go->SetActive(false);
    // The search skips the hidden component, so a new one is created beside it and the scene then
    // holds two.
    Counter* made = Counter::Instance();
    EXPECT_EQ(made->gameObject()->GetName(), "Singleton_Counter");
}

TEST_F(SceneSingletonTest, SingletonDestroyedWithItsSceneIsReplacedAtTheNextCall) {
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<Counter>();
    ASSERT_EQ(Counter::Instance(), placed);
    // The placed component belongs to the Lobby scene and goes with it, unlike a lazily created
    // one. Its destroy handler runs once, and the next call makes a replacement.
    E().LoadScene("Other");
    EXPECT_EQ(Counter::handledDestroys, 1);
    Counter* next = Counter::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, placed);
    EXPECT_EQ(next->gameObject()->GetName(), "Singleton_Counter");
}

TEST_F(SceneSingletonTest, ComponentThatAsksForItselfWhileWakingGetsItself) {
    SelfAsking* made = SelfAsking::Instance();
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(E().FindObjectsOfType<SelfAsking>().size(), 1u);
}

TEST_F(SceneSingletonTest, ExistingInstanceIsReadFromOtherThreads) {
    // The instance is made on the main thread first, so the threads below only read it and none of
    // them has to create an engine object.
    Counter* made = Counter::Instance();
    std::vector<Counter*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // The vector already has its full size and each thread writes its own element, so no lock is
    // needed. The joins come before the results are read.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = Counter::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* s : seen) EXPECT_EQ(s, made);
}

TEST_F(SceneSingletonTest, RoutineHostOnceDestroyedStaysGoneWithAWarningAtEveryCall) {
    RoutineManager* host = RoutineManager::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->GetName(), "Singleton_RoutineManager");
    engine::EngineObject::Destroy(host->gameObject());
    // A frame is run after the destroy call, and the log is then cleared, so that the count below
    // holds only the warnings of the two calls that follow.
    E().Step(1.0f / 60);
    log.sink->Clear();

    EXPECT_EQ(RoutineManager::Instance(), nullptr);
    EXPECT_EQ(RoutineManager::Instance(), nullptr);
    EXPECT_EQ(log.sink->Count("[Singleton] Instance QuillbeamGames.RoutineManager have destroyed "
                              "(Maybe application quit)",
                              LogLevel::Warning),
              2u);
    EXPECT_TRUE(E().FindObjectsOfType<RoutineManager>().empty());
}

TEST_F(SceneSingletonTest, PlainSingletonIsOneInstanceForEveryThread) {
    // The value is written before the threads start, so each of them must see 7. A thread that got
    // an instance of its own would see 0 and not be counted.
    Settings::Instance()->value = 7;
    std::atomic<int> same{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            if (Settings::Instance()->value == 7) ++same;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(same.load(), 4);
    Settings::ResetInstance();
    // The default value shows that the reset dropped the old object and the next call built a new
    // one.
    EXPECT_EQ(Settings::Instance()->value, 0);
}
