#pragma once
#include <cmath>
#include <optional>

#include "engine/Vector.h"

namespace engine {

// A 2D affine map from a rectangle's local space to screen pixels: a local point p lands at
// origin + xAxis * p.x + yAxis * p.y. The axes carry the scale and z rotation of every level
// above; a plain canvas child has unit axes.
struct UIAffine {
    Vector2 origin = Vector2::Zero();
    Vector2 xAxis = Vector2::Right();
    Vector2 yAxis = Vector2::Up();

    Vector2 Apply(const Vector2& p) const { return origin + xAxis * p.x + yAxis * p.y; }
    // This map after `inner`: first inner, then this one.
    UIAffine Compose(const UIAffine& inner) const {
        return {Apply(inner.origin), xAxis * inner.xAxis.x + yAxis * inner.xAxis.y,
                xAxis * inner.yAxis.x + yAxis * inner.yAxis.y};
    }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    // Screen pixels per local unit (the square root of the area ratio).
    float Scale() const { return std::sqrt(std::fabs(Determinant())); }
    // The local point that lands on `screen`; none when the map squashes the plane (a zero
    // scale).
    std::optional<Vector2> Inverse(const Vector2& screen) const {
        const float det = Determinant();
        if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
        const Vector2 d = screen - origin;
        return Vector2{(d.x * yAxis.y - d.y * yAxis.x) / det,
                       (xAxis.x * d.y - xAxis.y * d.x) / det};
    }
};

}  // namespace engine
