/*
 * All draws share one process-wide Mersenne Twister, so the seed and the order of calls together
 * fix the sequence.
 */
#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    return static_cast<float>(Engine()() / static_cast<double>(std::mt19937::max()));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both bounds of the distribution are inclusive, hence the minus one: Range(0, 3) gives 0, 1
    // or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
