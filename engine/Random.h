#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random source. Every random draw of the game goes through it.
class Random {
  public:
    static void InitState(uint32_t seed);
    // A float in [0, 1].
    static float Value();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static std::mt19937& Engine();
};

}  // namespace engine
