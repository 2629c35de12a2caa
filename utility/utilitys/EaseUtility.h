#pragma once
#include <concepts>
#include <functional>

#include "engine/Vector.h"
#include "utility/utilitys/EaseStyle.h"

// Lookup of easing functions by style and eased interpolation. A namespace rather than a class so
// that the value tweens (EaseUtility::To) can extend it from their own header.
// Main thread only by contract; the cached functions are nevertheless created thread-safely.
namespace QuillbeamGames::EaseUtility {

// (t, b, c, d) -> the value at time t of a motion that starts at b and changes by c over d.
using EaseDelegate = std::function<float(float t, float b, float c, float d)>;

// Anything with `float Evaluate(float time) const`, such as the engine's keyframe curves.
template <class Curve>
concept EvaluableCurve = requires(const Curve& curve, float time) {
    { curve.Evaluate(time) } -> std::convertible_to<float>;
};

// The cached function of a style: the same object on every call, created on first use and kept
// for the life of the process. An empty function for a value outside the defined styles.
const EaseDelegate& Get(EaseStyle style);

// One cached function per equation.
const EaseDelegate& LinearEaseNone();
const EaseDelegate& LinearEaseIn();
const EaseDelegate& LinearEaseOut();
const EaseDelegate& LinearEaseInOut();
const EaseDelegate& QuadEaseIn();
const EaseDelegate& QuadEaseOut();
const EaseDelegate& QuadEaseInOut();
const EaseDelegate& BounceEaseIn();
const EaseDelegate& BounceEaseOut();
const EaseDelegate& BounceEaseInOut();
const EaseDelegate& CircleEaseIn();
const EaseDelegate& CircleEaseOut();
const EaseDelegate& CircleEaseInOut();
const EaseDelegate& CubicEaseIn();
const EaseDelegate& CubicEaseOut();
const EaseDelegate& CubicEaseInOut();
const EaseDelegate& ElasticEaseIn();
const EaseDelegate& ElasticEaseOut();
const EaseDelegate& ElasticEaseInOut();
const EaseDelegate& ExpoEaseIn();
const EaseDelegate& ExpoEaseOut();
const EaseDelegate& ExpoEaseInOut();
const EaseDelegate& BackEaseIn();
const EaseDelegate& BackEaseOut();
const EaseDelegate& BackEaseInOut();
const EaseDelegate& QuartEaseIn();
const EaseDelegate& QuartEaseOut();
const EaseDelegate& QuartEaseInOut();
const EaseDelegate& QuintEaseIn();
const EaseDelegate& QuintEaseOut();
const EaseDelegate& QuintEaseInOut();
const EaseDelegate& SineEaseIn();
const EaseDelegate& SineEaseOut();
const EaseDelegate& SineEaseInOut();
const EaseDelegate& StrongEaseIn();
const EaseDelegate& StrongEaseOut();
const EaseDelegate& StrongEaseInOut();

// The style's equation at (t, from, to - from, 1): t is the fraction of the motion and is not
// clamped, so values outside 0..1 extrapolate. Throws std::invalid_argument for an undefined style.
float EasedLerp(float from, float to, float t, EaseStyle style);
engine::Vector2 EasedLerp(const engine::Vector2& from, const engine::Vector2& to, float t,
                          EaseStyle style);
engine::Vector3 EasedLerp(const engine::Vector3& from, const engine::Vector3& to, float t,
                          EaseStyle style);

// A function returning the curve's value at its first argument; the other three are ignored.
// The curve is copied into the function.
template <EvaluableCurve Curve>
EaseDelegate FromAnimationCurve(Curve curve) {
    return [curve = std::move(curve)](float t, float, float, float) {
        return static_cast<float>(curve.Evaluate(t));
    };
}

// A function that reads its third argument as the end value e: e when d <= 0, otherwise
// b + (e - b) * curve(t / d).
template <EvaluableCurve Curve>
EaseDelegate FromScalingAnimationCurve(Curve curve) {
    return [curve = std::move(curve)](float t, float b, float e, float d) {
        if (d <= 0.0f) return e;
        return b + (e - b) * static_cast<float>(curve.Evaluate(t / d));
    };
}

// Same as FromScalingAnimationCurve; kept as its own name for vertical scaling callers.
template <EvaluableCurve Curve>
EaseDelegate FromVerticalScalingAnimationCurve(Curve curve) {
    return FromScalingAnimationCurve(std::move(curve));
}

// A one-dimensional cubic Bezier of the value: b + c * B(t / d) with control values p0..p3.
EaseDelegate CubicBezier(float p0, float p1, float p2, float p3);

// Eases with a keyframe curve used as the profile: from + (to - from) * curve(t), t unclamped.
template <EvaluableCurve Curve>
float EasedLerp(float from, float to, float t, const Curve& curve) {
    return from + (to - from) * static_cast<float>(curve.Evaluate(t));
}
template <EvaluableCurve Curve>
engine::Vector2 EasedLerp(const engine::Vector2& from, const engine::Vector2& to, float t,
                          const Curve& curve) {
    return {EasedLerp(from.x, to.x, t, curve), EasedLerp(from.y, to.y, t, curve)};
}
template <EvaluableCurve Curve>
engine::Vector3 EasedLerp(const engine::Vector3& from, const engine::Vector3& to, float t,
                          const Curve& curve) {
    return {EasedLerp(from.x, to.x, t, curve), EasedLerp(from.y, to.y, t, curve),
            EasedLerp(from.z, to.z, t, curve)};
}

}  // namespace QuillbeamGames::EaseUtility
