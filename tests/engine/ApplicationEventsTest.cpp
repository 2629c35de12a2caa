/*
 * Drives the engine by hand to check which events reach a behaviour, how fixed steps follow scaled
 * time, and that clock and random numbers can be controlled. The engine tests create a scene and a
 * Listener, then call the engine directly and compare what was recorded. The last test needs no
 * engine, as it works on static state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ManualClock.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class Listener : public Behaviour {
  public:
    std::vector<std::string> events;
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

// Records the frame number after each fixed step it waits for, three times in all. It writes
// through the pointer when resumed, so the vector must outlive the coroutine.
Block FixedSteps(std::vector<int>* frames) {
    for (int i = 0; i < 3; ++i) {
        co_yield std::make_shared<WaitForFixedUpdate>();
        frames->push_back(Engine::Current().frameCount());
    }
}

using EngineLoop = EngineTest;

TEST_F(EngineLoop, FocusPauseAndQuitReachActiveBehaviours) {
    Scene* s = E().CreateScene("S");
    auto* l = GameObject::Create("L", s)->AddComponent<Listener>();
    E().SetFocus(false);
    E().SetPause(true);
    E().SetPause(false);
    E().SetFocus(true);
    E().Quit();
    // The second Quit must not send another event, so "quit" is expected once.
    E().Quit();
    EXPECT_EQ(l->events, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(EngineLoop, FixedStepsFollowScaledTimeAndWakeFixedStepWaits) {
    Scene* s = E().CreateScene("S");
    auto* host = GameObject::Create("H", s)->AddComponent<Listener>();
    std::vector<int> frames;
    host->StartCoroutine(FixedSteps(&frames));
    E().Step(0.01f);  // half a fixed step: none
    E().Step(0.01f);  // one
    E().Step(0.04f);  // two in one frame
    // With a fixed step of 0.02, frame 1 only reaches 0.01, frame 2 completes one step and frame 3
    // completes two, which gives 2, 3, 3.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 3}));
    EXPECT_FLOAT_EQ(E().fixedDeltaTime(), 0.02f);
    E().SetTimeScale(0.5f);
    E().Step(0.1f);
    EXPECT_FLOAT_EQ(E().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(E().unscaledDeltaTime(), 0.1f);
    // Scaled time is 0.06 from the first three frames plus 0.1 * 0.5, so 0.11; unscaled time is
    // 0.06 + 0.1.
    EXPECT_NEAR(E().time(), 0.11, 1e-6);
    EXPECT_NEAR(E().unscaledTime(), 0.16, 1e-6);
}

TEST(WallClockAndRandom, AreInjectableAndRepeatable) {
    auto clock = std::make_shared<ManualClock>(1'700'000'000'000LL, 3600);
    WallClock::Set(clock);
    EXPECT_EQ(WallClock::NowUnixSeconds(), 1'700'000'000);
    clock->AdvanceSeconds(2.5);
    EXPECT_EQ(WallClock::NowUnixMillis(), 1'700'000'002'500LL);
    EXPECT_EQ(WallClock::Current().LocalOffsetSeconds(), 3600);
    // The clock is set for the whole program, so the test does not leave its own installed.
    WallClock::Set(nullptr);

    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 100));
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 100; ++i) {
        int v = Random::Range(3, 5);
        // The upper bound is excluded for integers, while the float check accepts both ends.
        EXPECT_TRUE(v == 3 || v == 4);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    EXPECT_EQ(Random::Range(7, 7), 7);
}

}  // namespace
