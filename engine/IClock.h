#pragma once
#include <cstdint>

namespace engine {

// The wall clock. Every date and time stamp of the game is read through it, so tests set the day.
class IClock {
  public:
    virtual ~IClock() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowUnixMillis() const = 0;
    // Offset of the device's local time from UTC, in seconds.
    virtual int32_t LocalOffsetSeconds() const { return 0; }
};

}  // namespace engine
