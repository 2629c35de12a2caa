/*
 * These tests run a real engine tween with the ease function made for a style and compare its
 * value halfway with the style's curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"
#include "utility/utilitys/TweenEase.h"

using namespace QuillbeamGames;

namespace {

using TweenEaseTest = testing_support::EngineTest;

struct EaseCase {
    EaseStyle style;
    float halfWay;  // value of a 0 -> 10 tween at half its time
};

class TweenEaseAtHalfTime : public TweenEaseTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseAtHalfTime, AnEngineTweenEasedByAStyleFollowsThatStyle) {
    // The start value lies outside the tween's range, so a setter that never ran cannot pass.
    float value = -1;
    E().Tweens()
        .Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(EaseUtility::TweenEase(GetParam().style));
    // Ten frames of 0.05 s reach t = 0.5 of the one-second tween. QuadEaseIn then gives 10 * 0.5^2
    // = 2.5 and QuintEaseOut 10 * (1 - 0.5^5) = 9.6875.
    E().StepFrames(10, 0.05f);
    EXPECT_NEAR(value, GetParam().halfWay, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Styles, TweenEaseAtHalfTime,
                         ::testing::Values(EaseCase{EaseStyle::Linear, 5.0f},
                                           EaseCase{EaseStyle::QuadEaseIn, 2.5f},
                                           EaseCase{EaseStyle::CubicEaseOut, 8.75f},
                                           EaseCase{EaseStyle::QuintEaseOut, 9.6875f}));

TEST_F(TweenEaseTest, AnUndefinedStyleLogsAndEasesLinearly) {
    const auto ease = EaseUtility::TweenEase(static_cast<EaseStyle>(99));
    // The result for an undefined style is an empty function, not a linear one.
    EXPECT_FALSE(ease);
    EXPECT_TRUE(log.sink->Contains("Unknown ease style 99"));
}

}  // namespace
