#pragma once
#include <cstdint>

namespace Game {

// A stage step to show from `time` (seconds from the song's start) on. A plain value.
struct EnviromentChange {
    float time = 0.0f;
    int32_t state = 0;
};

}  // namespace Game
