#pragma once
#include <string>

#include "engine/Vector.h"

namespace engine {

// Colours as upper-case hexadecimal text, as rich text, view data and song records write them.
// Each channel is clamped to 0..1 and rounded to the nearest of 0..255 (a channel that is not a
// number counts as 0).
class ColorUtility {
  public:
    ColorUtility() = delete;

    // One channel as a byte: 0 -> 0, 0.5 -> 128, 1 -> 255.
    static int ToByte(float channel);
    // "RRGGBB".
    static std::string ToHex6(const Color& color);
    // "RRGGBBAA".
    static std::string ToHex8(const Color& color);
};

}  // namespace engine
