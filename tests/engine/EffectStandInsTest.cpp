/*
 * Steps the engine by fixed amounts and checks when timed effects end: particle systems, directors
 * and calls delayed by method name. Components are made on objects in the scene the fixture
 * creates, then each step advances their clocks. Most steps last 0.125 s, which a float holds
 * exactly, so sums of steps meet a duration without rounding error. The last case needs no frames
 * and samples random points instead.
 */
#include <gtest/gtest.h>

#include "engine/DelayedInvoke.h"
#include "engine/EffectTypes.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/RandomGeometry.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

// Counts its calls, so a test can tell a late call from a missing or repeated one.
class Bell : public Behaviour {
  public:
    int rings = 0;
    void Ring() { ++rings; }
};

class EffectStandInsTest : public EngineTest {
  protected:
    EffectStandInsTest() {
        RegisterEffectTypes(TypeRegistry::Global());
        // Invoke finds a method by its registered name, so "Ring" has to be in the registry before
        // a test asks for it.
        TypeRegistry::Global()
            .Class<Bell>("Tests.Bell")
            .Base<Behaviour>()
            .Method("Ring", &Bell::Ring);
        E().CreateScene("Main");
    }
};

}  // namespace

TEST_F(EffectStandInsTest, ParticlePlayEndsAfterItsDurationUnlessItLoops) {
    auto* go = GameObject::Create("Sparks");
    auto* once = go->AddComponent<ParticleSystem>();
    auto* looping = go->AddComponent<ParticleSystem>();
    looping->loop = true;
    once->duration = 0.5f;
    once->Play();
    looping->Play();
    // Three steps make 0.375 s, short of the 0.5 s duration; the fourth reaches 0.5 exactly, and
    // that is enough to end the play.
    E().StepFrames(3, 0.125f);
    EXPECT_TRUE(once->isPlaying());
    E().Step(0.125f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(looping->playCount(), 1);
    EXPECT_EQ(looping->stopCount(), 1);
}

TEST_F(EffectStandInsTest, DirectorPlaysUntilItsTimelineEnds) {
    auto* director = GameObject::Create("Cut")->AddComponent<PlayableDirector>();
    director->duration = 0.25f;
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    E().Step(0.125f);
    EXPECT_EQ(director->state(), PlayState::Playing);
    E().Step(0.125f);
    EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(EffectStandInsTest, AHoldingDirectorStaysAtItsEndUntilStopped) {
    auto* director = GameObject::Create("Cut")->AddComponent<PlayableDirector>();
    director->duration = 0.25f;
    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    E().Step(0.125f);
    EXPECT_DOUBLE_EQ(director->time(), 0.125);
    // The four steps add up to 0.5 s, yet the time stays clamped to the 0.25 s duration.
    E().StepFrames(3, 0.125f);  // past the end: held there, still playing
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    director->Stop();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
}

TEST_F(EffectStandInsTest, InvokeCallsTheNamedMethodAfterTheSeconds) {
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    ASSERT_NE(Invoke(bell, "Ring", 0.5f), nullptr);
    E().StepFrames(3, 0.125f);
    EXPECT_EQ(bell->rings, 0);
    E().Step(0.125f);
    EXPECT_EQ(bell->rings, 1);
    // Another 0.5 s passes, long enough for a second ring if the call repeated.
    E().StepFrames(4, 0.125f);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(EffectStandInsTest, InvokeOfAnUnknownNameIsAnError) {
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    EXPECT_EQ(Invoke(bell, "Chime", 0.1f), nullptr);
    EXPECT_TRUE(log.sink->Contains("Tests.Bell.Chime couldn't be called", LogLevel::Error));
}

TEST_F(EffectStandInsTest, InvokeOnADestroyedTargetDoesNothing) {
    auto* bell = GameObject::Create("Bell")->AddComponent<Bell>();
    auto routine = Invoke(bell, "Ring", 0.25f);
    // The target goes before the 0.25 s are over. The routine must still finish, and bell must not
    // be read after the steps because its object is destroyed.
    EngineObject::Destroy(bell->gameObject());
    E().StepFrames(4, 0.125f);
    EXPECT_TRUE(routine->IsDone());
}

TEST_F(EffectStandInsTest, RandomPointsLieInTheirShapes) {
    // A fixed seed gives the same 200 draws on each run, so a failure can be repeated.
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        // Comparing the squared length with 1 is the same test as length against radius 1. Points
        // on the surface need a tolerance instead, as their length is rounded.
        EXPECT_LE(RandomGeometry::insideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_LE(RandomGeometry::insideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(RandomGeometry::onUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}
