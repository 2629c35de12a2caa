/*
 * Holds a time and a local offset that change only through its setters and advance methods, with
 * no locking.
 */
#pragma once
#include <cstdint>

#include "engine/IClock.h"

namespace engine {

// A clock that moves only when told to.
class ManualClock : public IClock {
  public:
    explicit ManualClock(int64_t unixMillis = 0, int32_t localOffsetSeconds = 0)
        : m_now(unixMillis), m_offset(localOffsetSeconds) {}
    int64_t NowUnixMillis() const override { return m_now; }
    int32_t LocalOffsetSeconds() const override { return m_offset; }
    void Set(int64_t unixMillis) { m_now = unixMillis; }
    void AdvanceMillis(int64_t ms) { m_now += ms; }
    // Truncates toward zero to whole milliseconds: 0.0015 advances by 1, and repeated steps of
    // 0.0004 never move the clock.
    void AdvanceSeconds(double s) { m_now += static_cast<int64_t>(s * 1000.0); }
    void SetLocalOffset(int32_t seconds) { m_offset = seconds; }

  private:
    int64_t m_now;
    int32_t m_offset;
};

}  // namespace engine
