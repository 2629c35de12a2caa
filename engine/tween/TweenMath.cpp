/*
 * Blends two rotations in double precision, weighting both by their share of the arc between them
 * and rescaling the result to unit length.
 */
#include "engine/tween/TweenMath.h"

namespace engine::tween_math {

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double d = ax * bx + ay * by + az * bz + aw * bw;
    // q and -q are one rotation; flipping b turns d = -0.5 into 0.5, the shorter arc.
    if (d < 0) {
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        d = -d;
    }
    double wa = 1.0 - t, wb = t;
    // Near 1 the sine nears zero and the divisions lose meaning, so the linear weights stay.
    if (d < 0.9995) {
        const double theta = std::acos(d);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    double x = wa * ax + wb * bx, y = wa * ay + wb * by, z = wa * az + wb * bz,
           w = wa * aw + wb * bw;
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n > 0) x /= n, y /= n, z /= n, w /= n;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
            static_cast<float>(w)};
}

}  // namespace engine::tween_math
