#pragma once
#include <cstdint>
#include <memory>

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

class SystemClock : public IClock {
public:
    int64_t NowUnixMillis() const override;
    int32_t LocalOffsetSeconds() const override;
};

// A clock that moves only when told to.
class ManualClock : public IClock {
public:
    explicit ManualClock(int64_t unixMillis = 0, int32_t localOffsetSeconds = 0)
        : m_now(unixMillis), m_offset(localOffsetSeconds) {}
    int64_t NowUnixMillis() const override { return m_now; }
    int32_t LocalOffsetSeconds() const override { return m_offset; }
    void Set(int64_t unixMillis) { m_now = unixMillis; }
    void AdvanceMillis(int64_t ms) { m_now += ms; }
    void AdvanceSeconds(double s) { m_now += static_cast<int64_t>(s * 1000.0); }
    void SetLocalOffset(int32_t seconds) { m_offset = seconds; }

private:
    int64_t m_now;
    int32_t m_offset;
};

// The clock the process reads; replaceable, the system clock by default.
class WallClock {
public:
    static const IClock& Current();
    static void Set(std::shared_ptr<IClock> clock);  // nullptr restores the system clock
    static int64_t NowUnixMillis() { return Current().NowUnixMillis(); }
    static int64_t NowUnixSeconds() { return Current().NowUnixMillis() / 1000; }
};

}  // namespace engine
