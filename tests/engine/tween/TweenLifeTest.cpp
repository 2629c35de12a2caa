/*
 * Checks the life of a single tween: how it ends, what its handle may do afterwards, and which
 * callbacks run on each way out. Most tests start a watched tween whose value is ten times its
 * elapsed seconds, step frames of 0.05 s, and compare the value and the callback counts. The last
 * ones turn to the manager: changes made during a step, exceptions, ids, and the end of the engine
 * that owns it.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Collects what a watched tween does. The starting -1 is outside the tween's range, so it means
// that no value was written.
struct Probe {
    float value = -1;
    int completes = 0;
    int kills = 0;
};

// The callbacks hold a reference to the probe, so it must outlive the tween. The returned handle
// still has auto-kill on.
Tween Watched(TweenManager& tweens, Probe& p) {
    return tweens.Value(0.0f, 10.0f, 1.0f, [&p](float v) { p.value = v; })
        .OnComplete([&p] { ++p.completes; })
        .OnKill([&p] { ++p.kills; });
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsAndSkipsCompletion) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    Frames(5);
    t.Kill();
    Frames(10);
    EXPECT_NEAR(p.value, 2.5f, 1e-4f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.kills, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().Count(), 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsCompletionOnce) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    Frames(5);
    t.Kill(true);
    // The first call has already ended the tween, so this one finds an inactive handle and must
    // not raise either count again.
    t.Kill(true);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenTest, CompleteEndsTheTweenAndAutoKillRemovesIt) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    t.Complete();
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completes, 1);
    // Removal by auto-kill counts as a kill: a completed tween runs its completion and its kill
    // callback once each.
    EXPECT_EQ(p.kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenWithoutAutoKillStaysAfterItsEndAndCanBeRestarted) {
    Probe p;
    Tween t = Watched(Tweens(), p).SetAutoKill(false);
    Frames(25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(p.kills, 0);
    t.Restart();
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    Frames(5);
    EXPECT_NEAR(p.value, 2.5f, 1e-4f);
    // 25 frames after the restart are 1.25 s, so the second run ends too and completion is counted
    // again.
    Frames(20);
    EXPECT_EQ(p.completes, 2);
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndRunsTheFullTimeAgain) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    Frames(6);
    t.Restart();
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    // The 0.3 s played before the restart must not count. If they did, the tween would end after
    // 14 more frames instead of 20.
    Frames(19);
    EXPECT_NEAR(p.value, 9.5f, 1e-4f);
    EXPECT_EQ(p.completes, 0);
    Frames(1);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, APausedTweenHoldsStillUntilPlayed) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    Frames(5);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(10);
    EXPECT_NEAR(p.value, 2.5f, 1e-4f);
    t.Play();
    Frames(5);
    EXPECT_NEAR(p.value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, GotoPlacesTheTweenAtATimeBackwardsOrForwards) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    // Goto writes the value at once, without a frame being stepped.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(p.value, 7.5f);
    t.Goto(0.25f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    EXPECT_EQ(p.completes, 0);
}

TEST_F(TweenTest, AHandleOfAFinishedTweenReadsInactiveAndIgnoresCalls) {
    Probe p;
    Tween t = Watched(Tweens(), p);
    Frames(20);
    EXPECT_FALSE(t.IsActive());
    // Auto-kill removed the tween at 1 s. If the stale handle still reached it, the value would
    // fall back to 0 or completion would be counted twice.
    t.Restart();
    t.Complete();
    Frames(5);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completes, 1);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, ACallbackMayStartAndKillTweensDuringTheStep) {
    float second = -1;
    // Lasts 10 s, so within this test only the kill from the callback can end it.
    Tween other = Tweens().Value(0.0f, 1.0f, 10.0f, [](float) {});
    // 0.1 s is two frames, so this completes in the second step, while the manager is stepping its
    // tweens.
    Tweens().Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        other.Kill();
        Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { second = v; });
    });
    Frames(2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FLOAT_EQ(second, -1.0f);  // made in the step: first stepped in the next frame
    Frames(5);
    EXPECT_NEAR(second, 2.5f, 1e-4f);
}

TEST_F(TweenTest, ACallbackThatThrowsEndsItsTweenAndIsLogged) {
    float other = -1;
    // The setter throws when the tween is stepped. The exception stays inside the step, and the
    // tween beside it goes on to 2.5.
    Tween bad = Tweens().Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("boom"); });
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { other = v; });
    Frames(5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(other, 2.5f, 1e-4f);
    EXPECT_TRUE(log.sink->Contains("boom"));
}

TEST_F(TweenTest, KillByIdReachesOnlyTheTweensOfThatId) {
    Tween a = Tweens().Value(0.0f, 1.0f, 1.0f, [](float) {}).SetId("glow");
    Tween b = Tweens().Value(0.0f, 1.0f, 1.0f, [](float) {}).SetId("other");
    EXPECT_EQ(Tweens().KillById("glow"), 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenTest, ANewEngineStartsWithoutTheTweensOfTheLastOne) {
    int calls = 0;
    Tweens().Value(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).OnKill([&] { ++calls; });
    // Destroying the engine drops its tweens without a kill callback, unlike Kill, so captured
    // objects are not called during teardown.
    eng.reset();
    EXPECT_EQ(calls, 0);
    eng = std::make_unique<Engine>();
    EXPECT_EQ(Tweens().Count(), 0);
    Frames(5);
    EXPECT_EQ(calls, 0);
}

}  // namespace
