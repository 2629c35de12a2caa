#pragma once
#include <cstdint>

#include "engine/Vector.h"

namespace QuillbeamGames {

// 2D vector helpers. Angles are in degrees, counter-clockwise; random draws come from
// engine::Random.
class Vector2Extension {
  public:
    // Which two components of a 3D vector make the 2D vector.
    enum class CovertMethod : int32_t { xy = 0, xz = 1, yz = 2 };

    // x, then y, each uniform in [-1, 1].
    static engine::Vector2 RandomInSqaure();
    // A point of the unit circle at a uniform angle in [0, 2 pi].
    static engine::Vector2 RandomOnCircle();

    // (x cos r - y sin r, x sin r + y cos r) with r the angle in radians.
    static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);
    // (x, y), (x, z) or (y, z); (0, 0) for a value outside the enumeration.
    static engine::Vector2 FromVector3(const engine::Vector3& v,
                                       CovertMethod method = CovertMethod::xy);
    // atan2(y, x) in degrees, -180 to 180.
    static float ToAngle(const engine::Vector2& vector);
    // The unit vector at the angle.
    static engine::Vector2 FromAngle(float angle);

    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;
    static constexpr float k2Pi = 6.2831855f;
};

}  // namespace QuillbeamGames
