/*
 * Computes eased values with stateless functions, so calls may come in any order. The common path
 * turns t into a fraction of d, shapes that fraction with a power, root, sine or exponential, then
 * scales the shape by c and adds b. Where an InOut curve measures time in half durations, its v
 * runs from 0 to 2 and the formula changes at v = 1, where both halves give b + c / 2. The strong,
 * plain elastic and plain back functions forward to other equations here. Time is not clamped, so
 * a t outside 0..d is extrapolated by the same formulas.
 */
#include "utility/utilitys/EaseImplement.h"

#include <cmath>

namespace QuillbeamGames {

namespace {

// Evaluated in double on the float argument and rounded back, as the equations were tuned.
float Pow2(float x) {
    return static_cast<float>(std::pow(2.0, static_cast<double>(x)));
}
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Asin(float x) {
    return static_cast<float>(std::asin(static_cast<double>(x)));
}

// The phase shift of the elastic equations; an amplitude below |c| (or none) becomes c.
float ElasticPhase(float c, float p, float& a) {
    // Amplitude is passed by reference and may be replaced, so callers must take the phase before
    // they use a. The early return also avoids 0 / 0 when both a and c are zero. It agrees with
    // the general formula, since asin(1) is a quarter turn and gives p / 4. With c = 10, a = 20
    // and p = 0.3 the general formula gives about 0.025.
    if (a == 0.0f || a < std::fabs(c)) {
        a = c;
        return p / 4.0f;
    }
    return p / EaseImplement::_2PI * Asin(c / a);
}

// Makes the first bounce arc reach the full change exactly where it ends: 7.5625 * (4/11)^2 = 1.
constexpr float kBounce = 7.5625f;
constexpr float kBackInOutScale = 1.525f;

}  // namespace

float EaseImplement::LinearEaseNone(float t, float b, float c, float d) {
    return c * t / d + b;
}
float EaseImplement::LinearEaseIn(float t, float b, float c, float d) {
    return c * t / d + b;
}
float EaseImplement::LinearEaseOut(float t, float b, float c, float d) {
    return c * t / d + b;
}
float EaseImplement::LinearEaseInOut(float t, float b, float c, float d) {
    return c * t / d + b;
}

float EaseImplement::QuadEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u + b;
}

float EaseImplement::QuadEaseOut(float t, float b, float c, float d) {
    float u = t / d;
    return -c * u * (u - 2.0f) + b;
}

float EaseImplement::QuadEaseInOut(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v + b;
    // Shifts by 1, not by 2 as the other power curves do, because this parabola is written for v
    // from 0 to 1. With b = 0, c = 10 and t = 0.75 d, v goes from 1.5 to 0.5 and the result is
    // 8.75.
    v -= 1.0f;
    return -c / 2.0f * (v * (v - 2.0f) - 1.0f) + b;
}

float EaseImplement::BounceEaseOut(float t, float b, float c, float d) {
    float u = t / d;
    // Four parabolas with the same steepness follow one another. Each later one is centred on its
    // own u offset, where the value dips to 0.75, 0.9375 or 0.984375 of c, and they meet at c. At
    // u = 0.5 the second arc gives 0.765625 c.
    if (u < 0.36363637f) return c * (kBounce * u * u) + b;
    // This one boundary is compared in double.
    if (static_cast<double>(u) < 0.7272727272727273) {
        u -= 0.54545456f;
        return c * (kBounce * u * u + 0.75f) + b;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return c * (kBounce * u * u + 0.9375f) + b;
    }
    u -= 0.95454544f;
    return c * (kBounce * u * u + 0.984375f) + b;
}

float EaseImplement::BounceEaseIn(float t, float b, float c, float d) {
    // The out curve run backwards and flipped: at t = 0 it yields c, which cancels to b. The inner
    // call starts from 0 so that b is added only once.
    return c - BounceEaseOut(d - t, 0.0f, c, d) + b;
}

float EaseImplement::BounceEaseInOut(float t, float b, float c, float d) {
    // Each half plays a full bounce at double speed and half height. At t = d / 2 the second
    // branch starts from BounceEaseOut at time 0, which is 0, leaving b + c / 2.
    if (t < d / 2.0f) return (c - BounceEaseOut(d - t * 2.0f, 0.0f, c, d)) * 0.5f + b;
    return BounceEaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

float EaseImplement::CircleEaseIn(float t, float b, float c, float d) {
    // The root is real only while u lies within -1..1; beyond that the result is NaN.
    float u = t / d;
    return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float EaseImplement::CircleEaseOut(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    return c * std::sqrt(1.0f - w * w) + b;
}

float EaseImplement::CircleEaseInOut(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - v * v) - 1.0f) + b;
    // Moves the second half to -1..0, so the root climbs from 0 to 1 and the curve flattens out at
    // b + c.
    v -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + b;
}

float EaseImplement::CubicEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u + b;
}

float EaseImplement::CubicEaseOut(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    return c * (w * w * w + 1.0f) + b;
}

float EaseImplement::CubicEaseInOut(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v + b;
    v -= 2.0f;
    return c / 2.0f * (v * v * v + 2.0f) + b;
}

float EaseImplement::ElasticEaseInFull(float t, float b, float c, float d, float a, float p) {
    // Both ends are returned exactly, because the exponential never reaches zero: at the start its
    // factor is still 2^-10. This test also comes before the division, so t = 0 gives b whatever d
    // is.
    if (t == 0.0f) return b;
    float u = t / d;
    if (u == 1.0f) return b + c;
    if (p == 0.0f) p = d * 0.3f;
    const float q = ElasticPhase(c, p, a);
    float w = u - 1.0f;
    return -(a * Pow2(10.0f * w) * Sin((w * d - q) * _2PI / p)) + b;
}

float EaseImplement::ElasticEaseOutFull(float t, float b, float c, float d, float a, float p) {
    if (t == 0.0f) return b;
    float u = t / d;
    if (u == 1.0f) return b + c;
    if (p == 0.0f) p = d * 0.3f;
    const float q = ElasticPhase(c, p, a);
    // The phase makes the sine term equal -c at u = 0, so the swing starts at b and then dies away
    // around b + c.
    return a * Pow2(-10.0f * u) * Sin((u * d - q) * _2PI / p) + c + b;
}

float EaseImplement::ElasticEaseInOutFull(float t, float b, float c, float d, float a, float p) {
    if (t == 0.0f) return b;
    float v = t / (d / 2.0f);
    if (v == 2.0f) return b + c;
    if (p == 0.0f) p = d * 0.45f;
    const float q = ElasticPhase(c, p, a);
    float w = v - 1.0f;
    // The first half grows towards the middle and the second decays from it. At w = 0 each sine
    // term amounts to -c, which after halving puts both at b + c / 2.
    if (v < 1.0f) return -0.5f * (a * Pow2(10.0f * w) * Sin((w * d - q) * _2PI / p)) + b;
    return a * Pow2(-10.0f * w) * Sin((w * d - q) * _2PI / p) * 0.5f + c + b;
}

float EaseImplement::ElasticEaseIn(float t, float b, float c, float d) {
    return ElasticEaseInFull(t, b, c, d, 0.0f, 0.0f);
}
float EaseImplement::ElasticEaseOut(float t, float b, float c, float d) {
    return ElasticEaseOutFull(t, b, c, d, 0.0f, 0.0f);
}
float EaseImplement::ElasticEaseInOut(float t, float b, float c, float d) {
    return ElasticEaseInOutFull(t, b, c, d, 0.0f, 0.0f);
}

float EaseImplement::ExpoEaseIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    // Just after t = 0 the power is about 0.00098, so subtracting 0.001 c lets the curve leave b
    // almost without a step.
    return c * Pow2(10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}

float EaseImplement::ExpoEaseOut(float t, float b, float c, float d) {
    // The formula alone would stop at b + 0.99902 c, so the end is returned exactly.
    if (t == d) return b + c;
    return c * (1.0f - Pow2(-10.0f * (t / d))) + b;
}

float EaseImplement::ExpoEaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * Pow2(10.0f * (v - 1.0f)) + b;
    return c / 2.0f * (2.0f - Pow2(-10.0f * (v - 1.0f))) + b;
}

float EaseImplement::BackEaseInFull(float t, float b, float c, float d, float s) {
    float u = t / d;
    // Below zero while u < s / (s + 1), about 0.63 for the default s, which is the pull back
    // before the start. At u = 0.5 the default gives about -0.088 c.
    return c * u * u * ((s + 1.0f) * u - s) + b;
}

float EaseImplement::BackEaseOutFull(float t, float b, float c, float d, float s) {
    float w = t / d - 1.0f;
    return c * (w * w * ((s + 1.0f) * w + s) + 1.0f) + b;
}

float EaseImplement::BackEaseInOutFull(float t, float b, float c, float d, float s) {
    // Each half covers only half the change, so the overshoot is enlarged; the default becomes
    // about 2.595.
    float s2 = s * kBackInOutScale;
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * (v * v * ((s2 + 1.0f) * v - s2)) + b;
    v -= 2.0f;
    return c / 2.0f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f) + b;
}

// Default arguments are not part of a function's type, so these four-parameter forms are the ones
// that fit an EaseDelegate.
float EaseImplement::BackEaseIn(float t, float b, float c, float d) {
    return BackEaseInFull(t, b, c, d);
}
float EaseImplement::BackEaseOut(float t, float b, float c, float d) {
    return BackEaseOutFull(t, b, c, d);
}
float EaseImplement::BackEaseInOut(float t, float b, float c, float d) {
    return BackEaseInOutFull(t, b, c, d);
}

float EaseImplement::QuartEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u + b;
}

float EaseImplement::QuartEaseOut(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    // An even power loses the sign of w, hence the negated c; the cubic and quint versions keep
    // the sign and add 1 instead.
    return -c * (w * w * w * w - 1.0f) + b;
}

float EaseImplement::QuartEaseInOut(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v + b;
    v -= 2.0f;
    return -c / 2.0f * (v * v * v * v - 2.0f) + b;
}

float EaseImplement::QuintEaseIn(float t, float b, float c, float d) {
    float u = t / d;
    return c * u * u * u * u * u + b;
}

float EaseImplement::QuintEaseOut(float t, float b, float c, float d) {
    float w = t / d - 1.0f;
    return c * (w * w * w * w * w + 1.0f) + b;
}

float EaseImplement::QuintEaseInOut(float t, float b, float c, float d) {
    float v = t / (d / 2.0f);
    if (v < 1.0f) return c / 2.0f * v * v * v * v * v + b;
    v -= 2.0f;
    return c / 2.0f * (v * v * v * v * v + 2.0f) + b;
}

float EaseImplement::SineEaseIn(float t, float b, float c, float d) {
    // The cosine falls from 1 to 0 over the duration, so adding c makes the value start at b.
    return -c * Cos(t / d * HALF_PI_) + c + b;
}

float EaseImplement::SineEaseOut(float t, float b, float c, float d) {
    return c * Sin(t / d * HALF_PI_) + b;
}

float EaseImplement::SineEaseInOut(float t, float b, float c, float d) {
    // The angle is formed in double here, unlike the other sine equations.
    double angle = 3.141592653589793 * static_cast<double>(t) / static_cast<double>(d);
    return -c / 2.0f * (static_cast<float>(std::cos(angle)) - 1.0f) + b;
}

float EaseImplement::StrongEaseIn(float t, float b, float c, float d) {
    return QuintEaseIn(t, b, c, d);
}
float EaseImplement::StrongEaseOut(float t, float b, float c, float d) {
    return QuintEaseOut(t, b, c, d);
}
float EaseImplement::StrongEaseInOut(float t, float b, float c, float d) {
    return QuintEaseInOut(t, b, c, d);
}

}  // namespace QuillbeamGames
