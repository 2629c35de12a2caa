/*
 * Turns uniform draws from Random into points by retrying until one fits, so a call uses up a
 * varying number of draws from the shared sequence.
 */
#include "engine/RandomGeometry.h"

#include "engine/Random.h"

namespace engine {

// Rejection sampling from the enclosing square or cube keeps the points uniform.
Vector2 RandomGeometry::insideUnitCircle() {
    for (;;) {
        Vector2 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGeometry::insideUnitSphere() {
    for (;;) {
        Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                  Random::Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGeometry::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float m = p.SqrMagnitude();
        // The test is on the squared length, so points within 0.001 of the centre, whose direction
        // is poorly defined, are drawn again.
        if (m > 1e-6f) return p / vector_detail::Sqrt(m);
    }
}

}  // namespace engine
