#pragma once
#include <cstdint>

namespace Oboe::Stream {

// A frame position and the time it was presented; crosses the native boundary as 16 bytes.
struct FrameTimestamp {
    int64_t Position = 0;   // frames
    int64_t Timestamp = 0;  // nanoseconds on the asked clock
};
static_assert(sizeof(FrameTimestamp) == 16);

}  // namespace Oboe::Stream
