#pragma once
#include <cmath>

#include "engine/Vector.h"

// Interpolation and offset of the value kinds a tween animates. `t` is not clamped, so
// overshooting eases extrapolate (except for rotations, which turn by the fraction given).
namespace engine::tween_math {

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return Vector4::LerpUnclamped(a, b, t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
// Spherical interpolation the short way round.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

// The end of a relative tween: start offset by the given amount.
inline float Offset(float start, float by) {
    return start + by;
}
inline Vector2 Offset(const Vector2& start, const Vector2& by) {
    return start + by;
}
inline Vector3 Offset(const Vector3& start, const Vector3& by) {
    return start + by;
}
inline Vector4 Offset(const Vector4& start, const Vector4& by) {
    return start + by;
}
inline Color Offset(const Color& start, const Color& by) {
    return start + by;
}
inline Quaternion Offset(const Quaternion& start, const Quaternion& by) {
    return start * by;
}

}  // namespace engine::tween_math
