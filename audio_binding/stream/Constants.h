/*
 * Builds the stream layer's time factors from one another, in 64-bit nanoseconds.
 */
#pragma once
#include <cstdint>

namespace Oboe::Stream {

struct Constants {
    static constexpr int32_t Unspecified = 0;
    static constexpr int64_t NanosPerMicrosecond = 1000;
    static constexpr int64_t NanosPerMillisecond = NanosPerMicrosecond * 1000;
    static constexpr int64_t MillisPerSecond = 1000;
    static constexpr int64_t NanosPerSecond = NanosPerMillisecond * MillisPerSecond;
    // 2 × 1,000,000,000 = 2,000,000,000 ns, two seconds; an int32_t would already overflow at
    // about 2.147 s.
    static constexpr int64_t DefaultTimeoutNanos = 2 * NanosPerSecond;
};

}  // namespace Oboe::Stream
