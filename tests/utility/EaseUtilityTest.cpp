/*
 * Checks the easing functions on three levels: the style numbers and their lookup, the EasedLerp
 * entry points, and the formulas in EaseImplement. Tests that must hold for the whole enumeration
 * loop over one shared table, AllStyles, while curve shapes are pinned with worked values at
 * chosen points. Two argument conventions meet here. EasedLerp takes start, end and a fraction,
 * whereas the EaseImplement functions take time, start, change and duration. Delegates built from
 * a scaling curve read their third argument as an end value instead, so the same four numbers can
 * mean different things.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "utility/utilitys/EaseImplement.h"
#include "utility/utilitys/EaseUtility.h"

using namespace QuillbeamGames;
using EaseUtility::EaseDelegate;

namespace {

// One row of the table: the number is written out by hand beside the enumerator, so a reordered
// enumeration shows up as a mismatch instead of passing silently.
struct StyleEntry {
    EaseStyle style;
    int number;
    const char* name;
    // Accessor that returns a reference, not a copy; the lookup test compares addresses and
    // depends on that.
    const EaseDelegate& (*property)();
};

// The full numbering, in order, with the accessor each style must resolve to.
const std::vector<StyleEntry>& AllStyles() {
    // Built once on the first call and kept until the program ends, so the reference handed out
    // stays valid in each test that loops over it. Row order matters: a row's index must equal its
    // number.
    static const std::vector<StyleEntry> entries = {
        {EaseStyle::Linear, 0, "Linear", &EaseUtility::LinearEaseNone},
        {EaseStyle::LinearEaseIn, 1, "LinearEaseIn", &EaseUtility::LinearEaseIn},
        {EaseStyle::LinearEaseOut, 2, "LinearEaseOut", &EaseUtility::LinearEaseOut},
        {EaseStyle::LinearEaseInOut, 3, "LinearEaseInOut", &EaseUtility::LinearEaseInOut},
        {EaseStyle::QuadEaseIn, 4, "QuadEaseIn", &EaseUtility::QuadEaseIn},
        {EaseStyle::QuadEaseInOut, 5, "QuadEaseInOut", &EaseUtility::QuadEaseInOut},
        {EaseStyle::QuadEaseOut, 6, "QuadEaseOut", &EaseUtility::QuadEaseOut},
        {EaseStyle::BounceEaseIn, 7, "BounceEaseIn", &EaseUtility::BounceEaseIn},
        {EaseStyle::BounceEaseOut, 8, "BounceEaseOut", &EaseUtility::BounceEaseOut},
        {EaseStyle::BounceEaseInOut, 9, "BounceEaseInOut", &EaseUtility::BounceEaseInOut},
        {EaseStyle::CircleEaseIn, 10, "CircleEaseIn", &EaseUtility::CircleEaseIn},
        {EaseStyle::CircleEaseOut, 11, "CircleEaseOut", &EaseUtility::CircleEaseOut},
        {EaseStyle::CircleEaseInOut, 12, "CircleEaseInOut", &EaseUtility::CircleEaseInOut},
        {EaseStyle::CubicEaseIn, 13, "CubicEaseIn", &EaseUtility::CubicEaseIn},
        {EaseStyle::CubicEaseOut, 14, "CubicEaseOut", &EaseUtility::CubicEaseOut},
        {EaseStyle::CubicEaseInOut, 15, "CubicEaseInOut", &EaseUtility::CubicEaseInOut},
        {EaseStyle::ElasticEaseIn, 16, "ElasticEaseIn", &EaseUtility::ElasticEaseIn},
        {EaseStyle::ElasticEaseOut, 17, "ElasticEaseOut", &EaseUtility::ElasticEaseOut},
        {EaseStyle::ElasticEaseInOut, 18, "ElasticEaseInOut", &EaseUtility::ElasticEaseInOut},
        {EaseStyle::ExpoEaseIn, 19, "ExpoEaseIn", &EaseUtility::ExpoEaseIn},
        {EaseStyle::ExpoEaseOut, 20, "ExpoEaseOut", &EaseUtility::ExpoEaseOut},
        {EaseStyle::ExpoEaseInOut, 21, "ExpoEaseInOut", &EaseUtility::ExpoEaseInOut},
        {EaseStyle::BackEaseIn, 22, "BackEaseIn", &EaseUtility::BackEaseIn},
        {EaseStyle::BackEaseOut, 23, "BackEaseOut", &EaseUtility::BackEaseOut},
        {EaseStyle::BackEaseInOut, 24, "BackEaseInOut", &EaseUtility::BackEaseInOut},
        {EaseStyle::QuartEaseIn, 25, "QuartEaseIn", &EaseUtility::QuartEaseIn},
        {EaseStyle::QuartEaseOut, 26, "QuartEaseOut", &EaseUtility::QuartEaseOut},
        {EaseStyle::QuartEaseInOut, 27, "QuartEaseInOut", &EaseUtility::QuartEaseInOut},
        {EaseStyle::QuintEaseIn, 28, "QuintEaseIn", &EaseUtility::QuintEaseIn},
        {EaseStyle::QuintEaseOut, 29, "QuintEaseOut", &EaseUtility::QuintEaseOut},
        {EaseStyle::QuintEaseInOut, 30, "QuintEaseInOut", &EaseUtility::QuintEaseInOut},
        {EaseStyle::SineEaseIn, 31, "SineEaseIn", &EaseUtility::SineEaseIn},
        {EaseStyle::SineEaseOut, 32, "SineEaseOut", &EaseUtility::SineEaseOut},
        {EaseStyle::SineEaseInOut, 33, "SineEaseInOut", &EaseUtility::SineEaseInOut},
        {EaseStyle::StrongEaseIn, 34, "StrongEaseIn", &EaseUtility::StrongEaseIn},
        {EaseStyle::StrongEaseOut, 35, "StrongEaseOut", &EaseUtility::StrongEaseOut},
        {EaseStyle::StrongEaseInOut, 36, "StrongEaseInOut", &EaseUtility::StrongEaseInOut},
    };
    return entries;
}

}  // namespace

// Two links are checked per row: index to written number, then written number to enumerator value.
// Inserting a style in the middle breaks the second link for the rows after it.
TEST(EaseStyle, NumbersTheThirtySevenStylesFromZeroToThirtySixInTheirFixedOrder) {
    const auto& styles = AllStyles();
    // Stops the test if a style was added to the count but not to the table; without this the
    // loops over AllStyles would pass while skipping the new style.
    ASSERT_EQ(styles.size(), static_cast<size_t>(kEaseStyleCount));
    for (size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(styles[i].number, static_cast<int>(i)) << styles[i].name;
        EXPECT_EQ(static_cast<int32_t>(styles[i].style), styles[i].number) << styles[i].name;
    }
}

TEST(EaseUtilityGet, ResolvesEachStyleToTheCachedFunctionOfTheSameName) {
    for (const StyleEntry& e : AllStyles()) {
        // Bound by reference so that the address checks below look at the delegate Get refers to;
        // a copy would have an address of its own.
        const EaseDelegate& got = EaseUtility::Get(e.style);
        // An empty delegate ends the test here, before the identity checks, and the message names
        // the style.
        ASSERT_TRUE(static_cast<bool>(got)) << e.name;
        EXPECT_EQ(&got, &e.property()) << e.name;
        EXPECT_EQ(&got, &EaseUtility::Get(e.style))
            << e.name << ": a second request is the same function";
    }
}

// The numbers 37 and -1 lie just past both ends of the range 0 to 36. Get answers them with an
// empty delegate, which a caller has to test before calling; EasedLerp throws instead.
TEST(EaseUtilityGet, GivesNoFunctionOutsideTheDefinedStyles) {
    EXPECT_FALSE(static_cast<bool>(EaseUtility::Get(static_cast<EaseStyle>(37))));
    EXPECT_FALSE(static_cast<bool>(EaseUtility::Get(static_cast<EaseStyle>(-1))));
    EXPECT_THROW(EaseUtility::EasedLerp(0.0f, 1.0f, 0.5f, static_cast<EaseStyle>(99)),
                 std::invalid_argument);
}

TEST(EasedLerp, RunsFromZeroToOneForEveryStyleButExpoEaseInWhichEndsAtPointNineNineNine) {
    for (const StyleEntry& e : AllStyles()) {
        EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 0.0f, e.style), 0.0f, 1e-6f) << e.name;
        // ExpoEaseIn carries a constant offset of -0.001 times the change, so at fraction 1 it
        // gives 1 - 0.001 = 0.999. A caller that needs the exact end value must set it itself, as
        // the tweens do with their last report.
        float expectedEnd = e.style == EaseStyle::ExpoEaseIn ? 0.999f : 1.0f;
        EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 1.0f, e.style), expectedEnd, 1e-6f)
            << e.name;
    }
}

TEST(EasedLerp, GivesThePinnedValuesHalfWay) {
    struct Case {
        EaseStyle style;
        float expected;
        // Zero demands an exact match and is used where the expected value is a short binary
        // fraction. Curves that go through sin, cos, sqrt or a decimal constant get a small
        // allowance.
        float tolerance;
    };
    const Case cases[] = {
        {EaseStyle::QuadEaseOut, 0.75f, 0.0f},
        {EaseStyle::QuadEaseInOut, 0.5f, 0.0f},
        {EaseStyle::CubicEaseOut, 0.875f, 0.0f},
        {EaseStyle::BackEaseIn, -0.0876975f, 1e-6f},
        {EaseStyle::BounceEaseOut, 0.765625f, 0.0f},
        {EaseStyle::BounceEaseIn, 0.234375f, 0.0f},
        {EaseStyle::ElasticEaseOut, 1.015625f, 1e-6f},
        {EaseStyle::ElasticEaseIn, -0.015625f, 1e-6f},
        {EaseStyle::ElasticEaseInOut, 0.5f, 1e-6f},
        {EaseStyle::ExpoEaseOut, 0.96875f, 0.0f},
        {EaseStyle::ExpoEaseIn, 0.03025f, 1e-7f},
        {EaseStyle::ExpoEaseInOut, 0.5f, 0.0f},
        {EaseStyle::SineEaseIn, 0.29289323f, 1e-6f},
        {EaseStyle::SineEaseInOut, 0.5f, 1e-6f},
        {EaseStyle::CircleEaseIn, 0.13397461f, 1e-6f},
        {EaseStyle::QuartEaseOut, 0.9375f, 0.0f},
        {EaseStyle::QuintEaseIn, 0.03125f, 0.0f},
    };
    for (const Case& c : cases) {
        float got = EaseUtility::EasedLerp(0.0f, 1.0f, 0.5f, c.style);
        // The rows hold no name, so a failure prints the style's number; AllStyles maps it back.
        EXPECT_NEAR(got, c.expected, c.tolerance) << static_cast<int>(c.style);
    }
}

// A fraction past 1 or below 0 extrapolates: 1.2^2 = 1.44, and 0 + 10 * -0.5 = -5. Callers that
// want to stay between start and end must limit the fraction themselves.
TEST(EasedLerp, DoesNotClampTheFraction) {
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 1.0f, 1.2f, EaseStyle::QuadEaseIn), 1.44f, 1e-6f);
    EXPECT_NEAR(EaseUtility::EasedLerp(0.0f, 10.0f, -0.5f, EaseStyle::Linear), -5.0f, 1e-6f);
}

TEST(EasedLerp, StaysAtTheStartWhenStartAndEndAreEqual) {
    const float fractions[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};
    for (const StyleEntry& e : AllStyles()) {
        for (float t : fractions) {
            // Compared exactly: the change is 0, so whatever the curve yields is multiplied away
            // and 5 must come back without rounding noise, even from curves that overshoot.
            EXPECT_EQ(EaseUtility::EasedLerp(5.0f, 5.0f, t, e.style), 5.0f) << e.name << " t=" << t;
        }
    }
}

TEST(EasedLerp, TreatsTheFourLinearStylesAlikeAndTheStrongStylesAsQuint) {
    // Counts in whole numbers and divides, so t runs from -0.2 to 1.2 without accumulated
    // rounding, covering both sides of the normal range.
    for (int i = -2; i <= 12; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        float linear = EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::Linear);
        // Needs a tolerance because the expected value is computed by a separate expression. The
        // comparisons between styles below are exact, so the paired styles must give the same
        // float, not just a close one.
        EXPECT_NEAR(linear, 2.0f + 5.0f * t, 1e-5f);
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::LinearEaseIn), linear);
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::LinearEaseOut), linear);
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::LinearEaseInOut), linear);
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::StrongEaseIn),
                  EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::QuintEaseIn));
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::StrongEaseOut),
                  EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::QuintEaseOut));
        EXPECT_EQ(EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::StrongEaseInOut),
                  EaseUtility::EasedLerp(2.0f, 7.0f, t, EaseStyle::QuintEaseInOut));
    }
}

TEST(EasedLerp, ScalesWithStartAndChange) {
    // b + c * f(t): easing from 10 to 30 is 10 + 20 * (easing from 0 to 1).
    for (const StyleEntry& e : AllStyles()) {
        // The result for the unit range serves as the reference, so this checks scaling without
        // knowing any curve's formula. The looser tolerance leaves room for the unit result's
        // rounding error, which is multiplied by 20.
        float unit = EaseUtility::EasedLerp(0.0f, 1.0f, 0.3f, e.style);
        EXPECT_NEAR(EaseUtility::EasedLerp(10.0f, 30.0f, 0.3f, e.style), 10.0f + 20.0f * unit,
                    1e-4f)
            << e.name;
    }
}

TEST(EasedLerp, VectorFormsEaseEachComponentWithTheSameFraction) {
    // The shared factor is 0.75, so x is 0 + 1 * 0.75 and y is 10 + 10 * 0.75 = 17.5.
    engine::Vector2 v2 = EaseUtility::EasedLerp(
        engine::Vector2(0.0f, 10.0f), engine::Vector2(1.0f, 20.0f), 0.5f, EaseStyle::QuadEaseOut);
    EXPECT_FLOAT_EQ(v2.x, 0.75f);
    EXPECT_FLOAT_EQ(v2.y, 17.5f);
    // With the factor 0.765625, y shows that a negative change works (-2 * 0.765625 = -1.53125),
    // and z that a component with equal ends stays put.
    engine::Vector3 v3 =
        EaseUtility::EasedLerp(engine::Vector3(0.0f, 0.0f, 4.0f),
                               engine::Vector3(1.0f, -2.0f, 4.0f), 0.5f, EaseStyle::BounceEaseOut);
    EXPECT_FLOAT_EQ(v3.x, 0.765625f);
    EXPECT_FLOAT_EQ(v3.y, -1.53125f);
    EXPECT_FLOAT_EQ(v3.z, 4.0f);
}

// The arcs change over at 1/2.75, 2/2.75 and 2.5/2.75, about 0.364, 0.727 and 0.909, and each
// sample falls in a different one. For u = 0.6 the distance from the arc's centre is 0.054545,
// giving 7.5625 * 0.002975 + 0.75 = 0.7725.
TEST(BounceEaseOut, FollowsItsFourArcs) {
    struct Case {
        float u;
        float expected;
    };
    const Case cases[] = {
        {0.2f, 7.5625f * 0.04f},
        {0.6f, 7.5625f * (0.6f - 0.54545456f) * (0.6f - 0.54545456f) + 0.75f},
        {0.8f, 7.5625f * (0.8f - 0.8181818f) * (0.8f - 0.8181818f) + 0.9375f},
        {0.95f, 7.5625f * (0.95f - 0.95454544f) * (0.95f - 0.95454544f) + 0.984375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseImplement::BounceEaseOut(c.u, 0.0f, 1.0f, 1.0f), c.expected, 1e-6f) << c.u;
        // Over a duration of 2 the same shape is stretched in time.
        EXPECT_NEAR(EaseImplement::BounceEaseOut(c.u * 2.0f, 0.0f, 1.0f, 2.0f), c.expected, 1e-6f)
            << c.u;
    }
}

// The last argument is the overshoot s. The ease-in formula t^2 * ((s + 1) * t - s) collapses to
// t^3 when s is 0, and the other two variants collapse to their cubic counterparts likewise.
TEST(BackEase, WithoutOvershootIsTheCubicCurve) {
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        EXPECT_NEAR(EaseImplement::BackEaseInFull(t, 0.0f, 1.0f, 1.0f, 0.0f),
                    EaseImplement::CubicEaseIn(t, 0.0f, 1.0f, 1.0f), 1e-6f);
        EXPECT_NEAR(EaseImplement::BackEaseOutFull(t, 0.0f, 1.0f, 1.0f, 0.0f),
                    EaseImplement::CubicEaseOut(t, 0.0f, 1.0f, 1.0f), 1e-6f);
        EXPECT_NEAR(EaseImplement::BackEaseInOutFull(t, 0.0f, 1.0f, 1.0f, 0.0f),
                    EaseImplement::CubicEaseInOut(t, 0.0f, 1.0f, 1.0f), 1e-6f);
    }
    // With the default overshoot the value at 0.7 is 1 + 0.09 * (2.70158 * -0.3 + 1.70158), about
    // 1.08, so the curve has already passed its end value and must come back.
    EXPECT_LT(EaseImplement::BackEaseOut(0.7f, 0.0f, 1.0f, 1.0f), 1.2f);
    EXPECT_GT(EaseImplement::BackEaseOut(0.7f, 0.0f, 1.0f, 1.0f), 1.0f) << "the default overshoots";
}

TEST(ElasticEase, LargeAmplitudeShiftsThePhaseAndEndsExactly) {
    // With a > |c| the phase comes from asin(c / a); a = c reproduces the default quarter period.
    float defaultOut = EaseImplement::ElasticEaseOutFull(0.37f, 0.0f, 1.0f, 1.0f);
    // The two trailing arguments are amplitude and period. An amplitude equal to the change gives
    // asin(1), a quarter of the period, so spelling out 1 and 0.3 must match the defaults exactly
    // for a duration of 1.
    EXPECT_EQ(EaseImplement::ElasticEaseOutFull(0.37f, 0.0f, 1.0f, 1.0f, 1.0f, 0.3f), defaultOut);
    // Amplitude 2 gives asin(0.5), a twelfth of the period, so both the phase and the height of
    // the swing differ from the default.
    float wide = EaseImplement::ElasticEaseOutFull(0.37f, 0.0f, 1.0f, 1.0f, 2.0f, 0.3f);
    EXPECT_NE(wide, defaultOut);
    // At the end the result must be exactly start plus change, 3 + 1 = 4. Evaluating the decaying
    // sine there would leave a small remainder, so these three exact comparisons guard the
    // handling of the end points.
    EXPECT_EQ(EaseImplement::ElasticEaseOutFull(1.0f, 3.0f, 1.0f, 1.0f, 2.0f, 0.5f), 4.0f);
    EXPECT_EQ(EaseImplement::ElasticEaseInFull(0.0f, 3.0f, 1.0f, 1.0f, 2.0f, 0.5f), 3.0f);
    EXPECT_EQ(EaseImplement::ElasticEaseInOutFull(2.0f, 3.0f, 1.0f, 2.0f, 2.0f, 0.5f), 4.0f);
}

// There is no guard against a zero duration in these functions. Floating-point division turns 1 /
// 0 into infinity and 0 / 0 into NaN, so callers must deal with a zero duration beforehand.
TEST(EaseImplement, DividesByAZeroDurationWithoutComplaint) {
    EXPECT_TRUE(std::isinf(EaseImplement::LinearEaseNone(1.0f, 0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(EaseImplement::QuadEaseIn(0.0f, 0.0f, 1.0f, 0.0f)));
}

namespace {
// A two-key linear curve, the minimum the curve-based functions need.
struct LinearCurve {
    float from;
    float to;
    // Does not clamp: a time of 1.5 runs on past the second key, which the curve overload test
    // below relies on.
    float Evaluate(float time) const { return from + (to - from) * time; }
};
}  // namespace

// Start, change and duration are ignored: 2 + (4 - 2) * 0.5 = 3 whatever the other arguments are.
// The first argument is the curve's own time, not divided by a duration.
TEST(FromAnimationCurve, ReturnsTheCurveValueAtTheFirstArgumentOnly) {
    EaseDelegate f = EaseUtility::FromAnimationCurve(LinearCurve{2.0f, 4.0f});
    EXPECT_FLOAT_EQ(f(0.5f, 100.0f, 100.0f, 100.0f), 3.0f);
    EXPECT_FLOAT_EQ(f(1.0f, -7.0f, 0.0f, 9.0f), 4.0f);
}

TEST(FromScalingAnimationCurve, ReadsTheThirdArgumentAsTheEndValue) {
    EaseDelegate f = EaseUtility::FromScalingAnimationCurve(LinearCurve{0.0f, 1.0f});
    EXPECT_FLOAT_EQ(f(1.0f, 10.0f, 20.0f, 4.0f), 12.5f);  // 10 + (20 - 10) * curve(0.25)
    // A duration of zero or less yields the end value, 20, instead of dividing by it.
    EXPECT_FLOAT_EQ(f(1.0f, 10.0f, 20.0f, 0.0f), 20.0f);
    EXPECT_FLOAT_EQ(f(1.0f, 10.0f, 20.0f, -1.0f), 20.0f);
    EaseDelegate g = EaseUtility::FromVerticalScalingAnimationCurve(LinearCurve{0.0f, 1.0f});
    EXPECT_EQ(g(1.0f, 10.0f, 20.0f, 4.0f), f(1.0f, 10.0f, 20.0f, 4.0f));
}

// The four numbers are plain values on one axis, not points. For 0, 0, 1, 1 at half time the blend
// is (0 + 0 + 3 + 1) / 8 = 0.5, so the result is 5 + 10 * 0.5 = 10. The third call argument is a
// change here: at full time 5 + 10 gives 15.
TEST(CubicBezier, InterpolatesTheFourControlValues) {
    EaseDelegate f = EaseUtility::CubicBezier(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(f(0.0f, 5.0f, 10.0f, 2.0f), 5.0f);
    EXPECT_FLOAT_EQ(f(2.0f, 5.0f, 10.0f, 2.0f), 15.0f);
    EXPECT_FLOAT_EQ(f(1.0f, 5.0f, 10.0f, 2.0f),
                    10.0f);  // symmetric controls: half way at half time
    EaseDelegate g = EaseUtility::CubicBezier(1.0f, 2.0f, 3.0f, 4.0f);
    // B(0.5) = (1 + 3*2 + 3*3 + 4) / 8 = 2.5
    EXPECT_FLOAT_EQ(g(0.5f, 0.0f, 1.0f, 1.0f), 2.5f);
}

TEST(EasedLerpWithCurve, UsesTheCurveAsTheProfileOfTheMotion) {
    // Despite its name this is the identity line: Evaluate(t) returns t, so the results below are
    // plain linear interpolation.
    LinearCurve square{0.0f, 1.0f};
    EXPECT_FLOAT_EQ(EaseUtility::EasedLerp(10.0f, 20.0f, 0.25f, square), 12.5f);
    engine::Vector3 v = EaseUtility::EasedLerp(engine::Vector3(0.0f, 0.0f, 0.0f),
                                               engine::Vector3(4.0f, 8.0f, -4.0f), 0.5f, square);
    EXPECT_EQ(v, engine::Vector3(2.0f, 4.0f, -2.0f));
    // The fraction 1.5 goes past the end: 1 + 2 * 1.5 = 4 and 1 + 4 * 1.5 = 7. Neither the
    // overload nor this curve holds it back.
    engine::Vector2 w = EaseUtility::EasedLerp(engine::Vector2(1.0f, 1.0f),
                                               engine::Vector2(3.0f, 5.0f), 1.5f, square);
    EXPECT_EQ(w, engine::Vector2(4.0f, 7.0f));
}
