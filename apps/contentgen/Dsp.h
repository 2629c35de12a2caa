#pragma once
#include <cstdint>

namespace contentgen {

constexpr float kPi = 3.14159265358979f;

// A small deterministic noise source: the same seed gives the same samples on every machine.
struct Noise {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

}  // namespace contentgen
