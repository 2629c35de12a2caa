#pragma once
// Private easing of the page framework's tweens. The application framework's easing library
// (EaseStyle, EaseUtility) replaces this once it is part of the build; the numbers of the
// styles are the stored ones and never change.
#include <cstdint>

#include "engine/Vector.h"

namespace ViewSystem {

enum class EaseStyle : int32_t {
    Linear = 0, LinearEaseIn = 1, LinearEaseOut = 2, LinearEaseInOut = 3,
    QuadEaseIn = 4, QuadEaseInOut = 5, QuadEaseOut = 6,
    BounceEaseIn = 7, BounceEaseOut = 8, BounceEaseInOut = 9,
    CircleEaseIn = 10, CircleEaseOut = 11, CircleEaseInOut = 12,
    CubicEaseIn = 13, CubicEaseOut = 14, CubicEaseInOut = 15,
    ElasticEaseIn = 16, ElasticEaseOut = 17, ElasticEaseInOut = 18,
    ExpoEaseIn = 19, ExpoEaseOut = 20, ExpoEaseInOut = 21,
    BackEaseIn = 22, BackEaseOut = 23, BackEaseInOut = 24,
    QuartEaseIn = 25, QuartEaseOut = 26, QuartEaseInOut = 27,
    QuintEaseIn = 28, QuintEaseOut = 29, QuintEaseInOut = 30,
    SineEaseIn = 31, SineEaseOut = 32, SineEaseInOut = 33,
    StrongEaseIn = 34, StrongEaseOut = 35, StrongEaseInOut = 36,
};

namespace detail {

// The style's curve at fraction t of the motion from `from` to `to` (t is not clamped). An
// undefined style moves linearly.
float EasedLerp(float from, float to, float t, EaseStyle style);
engine::Vector3 EasedLerp(const engine::Vector3& from, const engine::Vector3& to, float t, EaseStyle style);

}  // namespace detail
}  // namespace ViewSystem
