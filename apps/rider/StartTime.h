#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/IClock.h"

namespace rider {

// `--now TIME`: the moment and zone the wall clock starts from, given as an ISO 8601 date-time
// with its zone: "2026-12-27T09:30:00+01:00" (seconds and a fraction optional, "Z" for UTC).
struct StartTime {
    int64_t unixMillis = 0;
    int32_t offsetSeconds = 0;  // the zone, east of UTC

    // Nothing, with the reason in `why`, for anything else, for a date that does not exist, a
    // zone beyond 18 hours, or a moment outside what the game's time stamps hold (1970-01-01 to
    // 2038-01-19 on their UTC+8 clock).
    static std::optional<StartTime> Parse(const std::string& text, std::string& why);
};

// A wall clock that starts at a given moment and zone and runs on with the real time that passes
// (the process's steady clock). Any thread.
class StartClock : public engine::IClock {
  public:
    explicit StartClock(const StartTime& start)
        : m_start(start), m_origin(std::chrono::steady_clock::now()) {}
    int64_t NowUnixMillis() const override;
    int32_t LocalOffsetSeconds() const override { return m_start.offsetSeconds; }

  private:
    StartTime m_start;
    std::chrono::steady_clock::time_point m_origin;
};

}  // namespace rider
