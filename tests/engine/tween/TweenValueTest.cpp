/*
 * Drives tweens frame by frame and checks the values they hand to a setter, under eases, delays,
 * loops, start values, time scales and callbacks. A test typically makes a tween from Tweens(),
 * chains its options before the first frame, moves the clock with Frames() and compares what a
 * lambda stored in a local. The expected numbers rest on a frame of 0.05 s, so a one-second tween
 * takes 20 frames, and another frame length in the fixture would upset nearly all of them. Locals
 * that start at -1 tell a tween that wrote nothing from one that wrote 0.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

struct TimeCase {
    int frames;
    float expected;
};

class LinearValueAtTime : public TweenTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(LinearValueAtTime, ALinearTweenFromZeroToTenOverOneSecondReadsItsShareOfTheWay) {
    float value = -1;
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; });
    Frames(GetParam().frames);
    EXPECT_NEAR(value, GetParam().expected, 1e-4f);
}

// Five frames are 0.25 s, a quarter of the way to 10, hence 2.5. The case of 40 frames runs a full
// second past the end and checks that the last value stays.
INSTANTIATE_TEST_SUITE_P(Times, LinearValueAtTime,
                         ::testing::Values(TimeCase{1, 0.5f}, TimeCase{5, 2.5f}, TimeCase{10, 5.0f},
                                           TimeCase{20, 10.0f}, TimeCase{40, 10.0f}));

TEST_F(TweenTest, AnEaseGivenAsAFunctionShapesTheWay) {
    float value = -1;
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase([](float t) {
        return t * t;
    });
    // Half the time gives t = 0.5, which the ease turns into 0.25, hence 2.5 rather than 5.
    Frames(10);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
}

TEST_F(TweenTest, ADelayHoldsTheTweenBackBeforeItsFirstValue) {
    int calls = 0;
    float value = -1;
    Tweens()
        .Value(0.0f, 10.0f, 1.0f,
               [&](float v) {
                   ++calls;
                   value = v;
               })
        .SetDelay(0.5f);
    // Nine frames make 0.45 s, just short of the delay, so not even the start value may have been
    // written.
    Frames(9);
    EXPECT_EQ(calls, 0);
    Frames(11);  // 1.0 s: half-way through its second after the delay
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

TEST_F(TweenTest, AGetterTweenReadsItsStartWhenItStarts) {
    float x = 4;
    Tweens().To<float>([&] { return x; }, [&](const float& v) { x = v; }, 8.0f, 1.0f);
    Frames(5);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ARelativeTweenEndsAtItsStartPlusItsEndValue) {
    float x = 3;
    Tweens().To<float>([&] { return x; }, [&](const float& v) { x = v; }, 4.0f, 1.0f).SetRelative();
    // The end is 3 + 4 = 7, so half-way reads 5; an absolute end of 4 would read 3.5 here.
    Frames(10);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, AFromTweenJumpsToItsEndValueAndRunsBackToTheCurrentOne) {
    float x = 2;
    Tweens().To<float>([&] { return x; }, [&](const float& v) { x = v; }, 8.0f, 1.0f).From();
    // No frame has passed yet: From() itself writes the 8. The 2 it found becomes the end, so
    // half-way is 5.
    EXPECT_FLOAT_EQ(x, 8.0f);
    Frames(10);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(x, 2.0f, 1e-4f);
}

TEST_F(TweenTest, AGivenStartValueIsWrittenAtOnceAndTheTweenRunsFromIt) {
    float x = 0;
    Tweens().To<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.0f, 1.0f).From(-10.0f);
    EXPECT_FLOAT_EQ(x, -10.0f);
    // The way from -10 to 10 is 20 long, and a quarter of it leads to -5.
    Frames(5);
    EXPECT_NEAR(x, -5.0f, 1e-4f);
}

TEST_F(TweenTest, AStartValueOfAnotherTypeIsRefusedWithAWarning) {
    float x = 0;
    Tweens()
        .To<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.0f, 1.0f)
        .From(Vector3{1, 2, 3});
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(log.sink->Contains("start value of another type"));
}

struct LoopCase {
    LoopType type;
    int frames;
    float expected;
};

class LoopValueAtTime : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopValueAtTime, ALoopingTweenRepeatsOrComesBackByItsLoopType) {
    float value = -1;
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetLoops(2, GetParam().type);
    Frames(GetParam().frames);
    EXPECT_NEAR(value, GetParam().expected, 1e-4f);
}

// At 1.25 s the second pass is a quarter done: Restart counts up from 0 again, Yoyo comes down
// from 10. At 3 s both passes are over, and Yoyo has come to rest where it began.
INSTANTIATE_TEST_SUITE_P(Loops, LoopValueAtTime,
                         ::testing::Values(LoopCase{LoopType::Restart, 25, 2.5f},
                                           LoopCase{LoopType::Yoyo, 25, 7.5f},
                                           LoopCase{LoopType::Restart, 60, 10.0f},
                                           LoopCase{LoopType::Yoyo, 60, 0.0f}));

TEST_F(TweenTest, AnEndlessLoopKeepsGoingAndCountsItsPasses) {
    float value = -1;
    int passes = 0;
    Tween t = Tweens()
                  .Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
                  .SetLoops(-1)
                  .OnStepComplete([&] { ++passes; });
    Frames(105);  // 5.25 s
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(t.CompletedLoops(), 5);
}

TEST_F(TweenTest, ATimeScaleOfZeroStopsScaledTweensButNotUnscaledOnes) {
    float scaled = -1, unscaled = -1;
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { scaled = v; });
    Tweens().Value(0.0f, 10.0f, 1.0f, [&](float v) { unscaled = v; }).SetUpdate(true);
    E().SetTimeScale(0);
    Frames(5);
    EXPECT_NEAR(unscaled, 2.5f, 1e-4f);
    // The scaled tween has written its start value, since the local is no longer -1, but has not
    // moved on.
    EXPECT_NEAR(scaled, 0.0f, 1e-6f);
    // At double speed five frames count as 0.5 s for the scaled tween, while the unscaled one
    // gains 0.25 s and reaches the same half-way point.
    E().SetTimeScale(2);
    Frames(5);
    EXPECT_NEAR(scaled, 5.0f, 1e-4f);
    EXPECT_NEAR(unscaled, 5.0f, 1e-4f);
}

TEST_F(TweenTest, StartCompleteAndKillCallbacksRunOnceAndUpdateRunsEveryStep) {
    int starts = 0, updates = 0, completes = 0, kills = 0;
    Tween t = Tweens()
                  .Value(0.0f, 1.0f, 0.5f, [](float) {})
                  .OnStart([&] { ++starts; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // The tween lasts 0.5 s, or ten steps, and the last of them still counts as an update. The 20
    // frames after it show that no callback runs again once the tween is gone.
    Frames(30);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AZeroLengthTweenEndsInItsFirstStep) {
    float value = -1;
    int completes = 0;
    Tweens().Value(0.0f, 3.0f, 0.0f, [&](float v) { value = v; }).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(completes, 1);
}

}  // namespace
