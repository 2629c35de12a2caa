#pragma once
#include <cmath>
#include <cstdint>
#include <ostream>

#include "engine/Vector.h"

namespace engine {

// A colour with 8 bits per channel, as vertex colours are stored.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel clamped to [0, 1], times 255, rounded to the nearest integer with halves to
    // even (the default floating-point rounding mode).
    static Color32 FromColor(const Color& c) {
        return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    }
    // Each channel divided by 255.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

  private:
    static uint8_t Channel(float v) {
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v > 1.0f) v = 1.0f;
        return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
              << ")";
}

}  // namespace engine
