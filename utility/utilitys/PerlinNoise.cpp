/*
 * Computes repeatable noise by blending gradient values from the four corners of the lattice cell
 * around a point. Sample picks each corner's gradient through the shared permutation table, which
 * is built on first use and not changed afterwards.
 */
#include "utility/utilitys/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace QuillbeamGames {

namespace {

// 0..255 shuffled once by a fixed linear congruential sequence, then repeated, so that lookups
// of (p[x] + y) never need a wrap.
const std::array<uint8_t, 512>& Permutation() {
    static const std::array<uint8_t, 512> table = [] {
        std::array<uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
        uint32_t state = 0x2545F491u;
        // Shuffles from the top down, swapping each entry with one at or below it. Changing the
        // constants or this order would change the noise everywhere.
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            std::swap(p[i], p[j]);
        }
        std::array<uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = p[i & 255];
        return out;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// One of eight directions: the four axes and the four diagonals.
float Gradient(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Floor and mask together handle negative coordinates: x = -0.25 lies in cell -1, which wraps
    // to 255, with dx = 0.75.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    // At most 255 + 255 = 510, so the a + 1 lookup below ends at 511, the table's last index.
    const int a = p[xi] + yi;
    const int b = p[xi + 1] + yi;
    const float bottom = Lerp(Gradient(p[a], dx, dy), Gradient(p[b], dx - 1, dy), u);
    const float top = Lerp(Gradient(p[a + 1], dx, dy - 1), Gradient(p[b + 1], dx - 1, dy - 1), u);
    // The raw value lies within [-1, 1].
    const float n = Lerp(bottom, top, v);
    // Shifts the range to 0..1; the clamp absorbs floating-point rounding at the ends.
    return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace QuillbeamGames
