#pragma once
#include "engine/Vector.h"

namespace engine {

// An axis-aligned rectangle: position of its lower-left corner and its size, in the units of
// whoever made it (pixels for the screen, canvas units for rectangles).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
