#pragma once
#include "engine/Vector.h"

namespace engine {

// Random points drawn from engine::Random (so they follow its seed).
class RandomGeometry {
  public:
    // A point inside the unit circle (x, y).
    static Vector2 insideUnitCircle();
    // A point inside the unit sphere.
    static Vector3 insideUnitSphere();
    // A point on the unit sphere: a random direction of length 1.
    static Vector3 onUnitSphere();
};

}  // namespace engine
