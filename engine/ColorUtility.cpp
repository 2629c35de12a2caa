/*
 * Writes each colour channel as two hexadecimal digits through ToByte, whose 0..255 result keeps
 * the text at a fixed length.
 */
#include "engine/ColorUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

int ColorUtility::ToByte(float channel) {
    // Tested first because the clamp lets a NaN through, and lround gives no specified result for
    // it.
    if (std::isnan(channel)) return 0;
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::string ColorUtility::ToHex6(const Color& color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b));
    return text;
}

std::string ColorUtility::ToHex8(const Color& color) {
    char text[12];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                  ToByte(color.b), ToByte(color.a));
    return text;
}

}  // namespace engine
