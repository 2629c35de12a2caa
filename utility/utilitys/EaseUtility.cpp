/*
 * Turns an ease style into a callable equation and uses it to interpolate numbers and vectors. Get
 * maps the style to an accessor, and that accessor holds a std::function wrapping the
 * EaseImplement function of the same name. The scalar EasedLerp calls the result with a duration
 * of 1, and the vector overloads run the scalar one per component. The only state is the set of
 * cached functions, each built on first use and unchanged afterwards, so no setup call is needed.
 * CubicBezier stands apart: it builds a new function at every call and caches nothing.
 */
#include "utility/utilitys/EaseUtility.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "utility/utilitys/EaseImplement.h"

namespace QuillbeamGames::EaseUtility {

// Each accessor owns one slot, filled on its first call (a function-local static) and never
// released.
#define QB_EASE_CACHED(Name)                                    \
    const EaseDelegate& Name() {                                \
        static const EaseDelegate cached(&EaseImplement::Name); \
        return cached;                                          \
    }

// The name is used twice, for the accessor and for the EaseImplement member whose address is
// taken, so both must be spelled alike. The member must also take exactly t, b, c and d; the Full
// variants with extra parameters would not convert. A new equation needs a line here, a
// declaration in the header and, to be reachable by style, a case in Get.
QB_EASE_CACHED(LinearEaseNone)
QB_EASE_CACHED(LinearEaseIn)
QB_EASE_CACHED(LinearEaseOut)
QB_EASE_CACHED(LinearEaseInOut)
QB_EASE_CACHED(QuadEaseIn)
QB_EASE_CACHED(QuadEaseOut)
QB_EASE_CACHED(QuadEaseInOut)
QB_EASE_CACHED(BounceEaseIn)
QB_EASE_CACHED(BounceEaseOut)
QB_EASE_CACHED(BounceEaseInOut)
QB_EASE_CACHED(CircleEaseIn)
QB_EASE_CACHED(CircleEaseOut)
QB_EASE_CACHED(CircleEaseInOut)
QB_EASE_CACHED(CubicEaseIn)
QB_EASE_CACHED(CubicEaseOut)
QB_EASE_CACHED(CubicEaseInOut)
QB_EASE_CACHED(ElasticEaseIn)
QB_EASE_CACHED(ElasticEaseOut)
QB_EASE_CACHED(ElasticEaseInOut)
QB_EASE_CACHED(ExpoEaseIn)
QB_EASE_CACHED(ExpoEaseOut)
QB_EASE_CACHED(ExpoEaseInOut)
QB_EASE_CACHED(BackEaseIn)
QB_EASE_CACHED(BackEaseOut)
QB_EASE_CACHED(BackEaseInOut)
QB_EASE_CACHED(QuartEaseIn)
QB_EASE_CACHED(QuartEaseOut)
QB_EASE_CACHED(QuartEaseInOut)
QB_EASE_CACHED(QuintEaseIn)
QB_EASE_CACHED(QuintEaseOut)
QB_EASE_CACHED(QuintEaseInOut)
QB_EASE_CACHED(SineEaseIn)
QB_EASE_CACHED(SineEaseOut)
QB_EASE_CACHED(SineEaseInOut)
QB_EASE_CACHED(StrongEaseIn)
QB_EASE_CACHED(StrongEaseOut)
QB_EASE_CACHED(StrongEaseInOut)

#undef QB_EASE_CACHED

const EaseDelegate& Get(EaseStyle style) {
    // There is no default case, so a number cast to EaseStyle that matches no enumerator drops out
    // of the switch to the empty function below.
    switch (style) {
        case EaseStyle::Linear:
            // The one style whose name differs from its equation: Linear is served by
            // LinearEaseNone.
            return LinearEaseNone();
        case EaseStyle::LinearEaseIn:
            return LinearEaseIn();
        case EaseStyle::LinearEaseOut:
            return LinearEaseOut();
        case EaseStyle::LinearEaseInOut:
            return LinearEaseInOut();
        case EaseStyle::QuadEaseIn:
            return QuadEaseIn();
        case EaseStyle::QuadEaseInOut:
            return QuadEaseInOut();
        case EaseStyle::QuadEaseOut:
            return QuadEaseOut();
        case EaseStyle::BounceEaseIn:
            return BounceEaseIn();
        case EaseStyle::BounceEaseOut:
            return BounceEaseOut();
        case EaseStyle::BounceEaseInOut:
            return BounceEaseInOut();
        case EaseStyle::CircleEaseIn:
            return CircleEaseIn();
        case EaseStyle::CircleEaseOut:
            return CircleEaseOut();
        case EaseStyle::CircleEaseInOut:
            return CircleEaseInOut();
        case EaseStyle::CubicEaseIn:
            return CubicEaseIn();
        case EaseStyle::CubicEaseOut:
            return CubicEaseOut();
        case EaseStyle::CubicEaseInOut:
            return CubicEaseInOut();
        case EaseStyle::ElasticEaseIn:
            return ElasticEaseIn();
        case EaseStyle::ElasticEaseOut:
            return ElasticEaseOut();
        case EaseStyle::ElasticEaseInOut:
            return ElasticEaseInOut();
        case EaseStyle::ExpoEaseIn:
            return ExpoEaseIn();
        case EaseStyle::ExpoEaseOut:
            return ExpoEaseOut();
        case EaseStyle::ExpoEaseInOut:
            return ExpoEaseInOut();
        case EaseStyle::BackEaseIn:
            return BackEaseIn();
        case EaseStyle::BackEaseOut:
            return BackEaseOut();
        case EaseStyle::BackEaseInOut:
            return BackEaseInOut();
        case EaseStyle::QuartEaseIn:
            return QuartEaseIn();
        case EaseStyle::QuartEaseOut:
            return QuartEaseOut();
        case EaseStyle::QuartEaseInOut:
            return QuartEaseInOut();
        case EaseStyle::QuintEaseIn:
            return QuintEaseIn();
        case EaseStyle::QuintEaseOut:
            return QuintEaseOut();
        case EaseStyle::QuintEaseInOut:
            return QuintEaseInOut();
        case EaseStyle::SineEaseIn:
            return SineEaseIn();
        case EaseStyle::SineEaseOut:
            return SineEaseOut();
        case EaseStyle::SineEaseInOut:
            return SineEaseInOut();
        case EaseStyle::StrongEaseIn:
            return StrongEaseIn();
        case EaseStyle::StrongEaseOut:
            return StrongEaseOut();
        case EaseStyle::StrongEaseInOut:
            return StrongEaseInOut();
    }
    // Static because the function returns a reference, which must stay valid after the return.
    // Callers have to test it before calling, as invoking an empty std::function throws
    // std::bad_function_call.
    static const EaseDelegate none;
    return none;
}

float EasedLerp(float from, float to, float t, EaseStyle style) {
    const EaseDelegate& ease = Get(style);
    if (!ease) {
        throw std::invalid_argument("EasedLerp: undefined ease style " +
                                    std::to_string(static_cast<int32_t>(style)));
    }
    // A duration of 1 makes t the fraction itself. From 10 to 20 at t = 0.5, QuadEaseIn receives b
    // = 10 and c = 10 and gives 10 + 10 * 0.25 = 12.5.
    return ease(t, from, to - from, 1.0f);
}

engine::Vector2 EasedLerp(const engine::Vector2& from, const engine::Vector2& to, float t,
                          EaseStyle style) {
    // Every component uses the same t and style, so the point stays on the straight line through
    // from and to, even when the curve overshoots. An undefined style throws from the first
    // component.
    return {EasedLerp(from.x, to.x, t, style), EasedLerp(from.y, to.y, t, style)};
}

engine::Vector3 EasedLerp(const engine::Vector3& from, const engine::Vector3& to, float t,
                          EaseStyle style) {
    return {EasedLerp(from.x, to.x, t, style), EasedLerp(from.y, to.y, t, style),
            EasedLerp(from.z, to.z, t, style)};
}

EaseDelegate CubicBezier(float p0, float p1, float p2, float p3) {
    // The control values are captured by copy, so the returned function does not depend on the
    // caller's variables.
    return [p0, p1, p2, p3](float t, float b, float c, float d) {
        float u = t / d;
        float v = 1.0f - u;
        auto cube = [](float x) {
            return static_cast<float>(std::pow(static_cast<double>(x), 3.0));
        };
        // The four weights add up to 1. The value is p0 at u = 0 and p3 at u = 1, so the motion
        // runs from b to b + c only with p0 = 0 and p3 = 1. With 0, 0, 1, 1 at u = 0.5 the sum is
        // 0.375 + 0.125 = 0.5. Here u is not clamped either.
        float value = cube(v) * p0 + 3.0f * u * v * v * p1 + 3.0f * u * u * v * p2 + cube(u) * p3;
        return b + c * value;
    };
}

}  // namespace QuillbeamGames::EaseUtility
