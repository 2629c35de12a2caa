#pragma once
#include <cstdint>
#include <string>

#include "engine/Vector.h"

namespace QuillbeamGames {

// Linear remapping and short count text.
class MathUtility {
  public:
    // toMin + (input - fromMin) * (toMax - toMin) / (fromMax - fromMin), in that order.
    // An empty source range gives the IEEE quotients.
    static float Remap(float input, float fromMin, float fromMax, float toMin, float toMax);
    // One input fraction applied to each component of the target range.
    static engine::Vector2 Remap(float input, float fromMin, float fromMax,
                                 const engine::Vector2& toMin, const engine::Vector2& toMax);
    static engine::Vector3 Remap(float input, float fromMin, float fromMax,
                                 const engine::Vector3& toMin, const engine::Vector3& toMax);
    // Per component, each with its own source and target range.
    static engine::Vector2 Remap(const engine::Vector2& input, const engine::Vector2& fromMin,
                                 const engine::Vector2& fromMax, const engine::Vector2& toMin,
                                 const engine::Vector2& toMax);
    static engine::Vector3 Remap(const engine::Vector3& input, const engine::Vector3& fromMin,
                                 const engine::Vector3& fromMax, const engine::Vector3& toMin,
                                 const engine::Vector3& toMax);

    // Short text of a count: below 1000 the plain number; otherwise the count in thousands ("k"),
    // millions ("m") or thousand millions ("b"), truncated (never rounded up) to two decimals
    // with trailing zeros and point removed: 1234 -> "1.23k", 1500 -> "1.5k", 1000000 -> "1m".
    // Beyond 999 thousand millions the leading part keeps growing without separators ("1000b").
    static std::string NumberFormat(int64_t num);
};

}  // namespace QuillbeamGames
