/*
 * Turns a fraction of a motion into an eased value between two ends. Both EasedLerp overloads get
 * a factor from Curve, which picks the formula by style and leaves the longer bounce and elastic
 * ones to helpers, and then scale the distance by it. No state is kept between calls, so a caller
 * may ask for fractions in any order.
 */
#include "viewsystem/detail/Easing.h"

#include <cmath>

namespace ViewSystem::detail {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kBack = 1.70158f;
// About 1.525 times kBack: the in-out curve runs each half in half the time, with its own
// overshoot.
constexpr float kBack2 = 2.5949094f;

float Pow2(float e) { return static_cast<float>(std::pow(2.0, static_cast<double>(e))); }

// Four parabolas with the same factor, each shifted to its own low point. They meet at height 1:
// at u = 0.3636 the first gives 7.5625 * 0.1322 = 1, and the second 0.25 + 0.75 = 1.
float BounceOut(float u) {
    const float k = 7.5625f;
    if (u < 0.36363637f) return k * u * u;
    if (u < 0.72727273f) { u -= 0.54545456f; return k * u * u + 0.75f; }
    if (u < 0.90909094f) { u -= 0.8181818f; return k * u * u + 0.9375f; }
    u -= 0.95454544f;
    return k * u * u + 0.984375f;
}

// A sine wave under a power of two; kind 0 eases in, 1 out, 2 both. The ends are returned directly
// because the formula only comes near them: kind 1 at u = 1 would give about 1.0005.
float Elastic(float u, int kind) {
    if (u == 0.0f) return 0.0f;
    const float p = kind == 2 ? 0.45f : 0.3f;
    // A quarter period of shift makes the sine -1 at w = 0, so both halves of kind 2 meet at 0.5.
    const float q = p / 4.0f;
    if (kind == 0) {
        if (u == 1.0f) return 1.0f;
        float w = u - 1.0f;
        return -Pow2(10.0f * w) * std::sin((w - q) * kTwoPi / p);
    }
    if (kind == 1) {
        if (u == 1.0f) return 1.0f;
        return Pow2(-10.0f * u) * std::sin((u - q) * kTwoPi / p) + 1.0f;
    }
    float v = u * 2.0f;
    if (v == 2.0f) return 1.0f;
    float w = v - 1.0f;
    if (v < 1.0f) return -0.5f * Pow2(10.0f * w) * std::sin((w - q) * kTwoPi / p);
    return Pow2(-10.0f * w) * std::sin((w - q) * kTwoPi / p) * 0.5f + 1.0f;
}

// The curve with b = 0, c = 1, d = 1.
float Curve(float u, EaseStyle style) {
    // The in-out styles switch halves at v = 1, which is u = 0.5.
    const float v = u * 2.0f;
    switch (style) {
        case EaseStyle::QuadEaseIn: return u * u;
        case EaseStyle::QuadEaseOut: return -u * (u - 2.0f);
        case EaseStyle::QuadEaseInOut: return v < 1 ? 0.5f * v * v : -0.5f * ((v - 1) * (v - 3) - 1);
        case EaseStyle::BounceEaseIn: return 1.0f - BounceOut(1.0f - u);
        case EaseStyle::BounceEaseOut: return BounceOut(u);
        case EaseStyle::BounceEaseInOut:
            return u < 0.5f ? (1.0f - BounceOut(1.0f - 2 * u)) * 0.5f : BounceOut(2 * u - 1) * 0.5f + 0.5f;
        // The root needs u within 1 of zero; a t of 1.1 would make this NaN.
        case EaseStyle::CircleEaseIn: return -(std::sqrt(1 - u * u) - 1);
        case EaseStyle::CircleEaseOut: return std::sqrt(1 - (u - 1) * (u - 1));
        case EaseStyle::CircleEaseInOut:
            return v < 1 ? -0.5f * (std::sqrt(1 - v * v) - 1) : 0.5f * (std::sqrt(1 - (v - 2) * (v - 2)) + 1);
        case EaseStyle::CubicEaseIn: return u * u * u;
        // The base u - 1 is negative during the motion, which std::pow accepts only with a whole
        // exponent.
        case EaseStyle::CubicEaseOut: return std::pow(u - 1, 3.0f) + 1;
        case EaseStyle::CubicEaseInOut: return v < 1 ? 0.5f * v * v * v : 0.5f * (std::pow(v - 2, 3.0f) + 2);
        case EaseStyle::ElasticEaseIn: return Elastic(u, 0);
        case EaseStyle::ElasticEaseOut: return Elastic(u, 1);
        case EaseStyle::ElasticEaseInOut: return Elastic(u, 2);
        // Near u = 0 the power is about 0.00098, which the 0.001 takes back to almost 0; at u = 1
        // the result is 0.999.
        case EaseStyle::ExpoEaseIn: return u == 0 ? 0.0f : Pow2(10 * (u - 1)) - 0.001f;
        case EaseStyle::ExpoEaseOut: return u == 1 ? 1.0f : 1 - Pow2(-10 * u);
        case EaseStyle::ExpoEaseInOut:
            if (u == 0) return 0.0f;
            if (u == 1) return 1.0f;
            return v < 1 ? 0.5f * Pow2(10 * (v - 1)) : 0.5f * (2 - Pow2(-10 * (v - 1)));
        // Dips below 0 first: u = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case EaseStyle::BackEaseIn: return u * u * ((kBack + 1) * u - kBack);
        case EaseStyle::BackEaseOut: {
            float w = u - 1;
            return w * w * ((kBack + 1) * w + kBack) + 1;
        }
        case EaseStyle::BackEaseInOut: {
            if (v < 1) return 0.5f * v * v * ((kBack2 + 1) * v - kBack2);
            float w = v - 2;
            return 0.5f * (w * w * ((kBack2 + 1) * w + kBack2) + 2);
        }
        case EaseStyle::QuartEaseIn: return u * u * u * u;
        case EaseStyle::QuartEaseOut: return -(std::pow(u - 1, 4.0f) - 1);
        case EaseStyle::QuartEaseInOut: return v < 1 ? 0.5f * std::pow(v, 4.0f) : -0.5f * (std::pow(v - 2, 4.0f) - 2);
        case EaseStyle::QuintEaseIn:
        case EaseStyle::StrongEaseIn: return std::pow(u, 5.0f);
        case EaseStyle::QuintEaseOut:
        case EaseStyle::StrongEaseOut: return std::pow(u - 1, 5.0f) + 1;
        case EaseStyle::QuintEaseInOut:
        case EaseStyle::StrongEaseInOut:
            return v < 1 ? 0.5f * std::pow(v, 5.0f) : 0.5f * (std::pow(v - 2, 5.0f) + 2);
        case EaseStyle::SineEaseIn: return -std::cos(u * kHalfPi) + 1;
        case EaseStyle::SineEaseOut: return std::sin(u * kHalfPi);
        case EaseStyle::SineEaseInOut: return -0.5f * (std::cos(kPi * u) - 1);
        // The four Linear styles land here too.
        default: return u;
    }
}
}  // namespace

// The result can pass either end: a factor of 1.1 from 10 to 20 gives 21.
float EasedLerp(float from, float to, float t, EaseStyle style) { return from + (to - from) * Curve(t, style); }

engine::Vector3 EasedLerp(const engine::Vector3& from, const engine::Vector3& to, float t, EaseStyle style) {
    // One factor for all three components keeps the motion on the straight line through both ends.
    const float f = Curve(t, style);
    return from + (to - from) * f;
}

}  // namespace ViewSystem::detail
