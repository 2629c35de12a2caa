#pragma once
// A calendar date and time of day with no time zone attached, to the millisecond. The zone is
// the caller's convention (UTC, local, the framework's UTC+8 clock); this type only counts.
// Header-only; proleptic Gregorian calendar, any year representable in 64-bit milliseconds.
#include <compare>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace engine {

class DateTime {
  public:
    static constexpr int64_t kMillisPerSecond = 1000;
    static constexpr int64_t kMillisPerDay = 86400 * kMillisPerSecond;

    constexpr DateTime() = default;

    // Milliseconds or seconds counted from 1970-01-01 00:00:00.
    static constexpr DateTime FromUnixMillis(int64_t millis) { return DateTime(millis); }
    static constexpr DateTime FromUnixSeconds(int64_t seconds) {
        return DateTime(seconds * kMillisPerSecond);
    }
    // month 1-12, day 1-31; out-of-range parts roll over like a calendar would (day 32 of January
    // is the 1st of February).
    static constexpr DateTime FromParts(int64_t year, int month, int day, int hour = 0,
                                        int minute = 0, int second = 0, int millisecond = 0) {
        int64_t days = DaysFromCivil(year, month, 1) + (day - 1);
        return DateTime(days * kMillisPerDay +
                        ((hour * 60LL + minute) * 60LL + second) * kMillisPerSecond + millisecond);
    }

    constexpr int64_t UnixMillis() const { return m_millis; }
    // Whole seconds, rounded toward negative infinity.
    constexpr int64_t UnixSeconds() const { return FloorDiv(m_millis, kMillisPerSecond); }

    constexpr int64_t Year() const { return Civil().year; }
    constexpr int Month() const { return Civil().month; }
    constexpr int Day() const { return Civil().day; }
    constexpr int Hour() const { return static_cast<int>(MillisOfDay() / 3600000); }
    constexpr int Minute() const { return static_cast<int>(MillisOfDay() / 60000 % 60); }
    constexpr int Second() const { return static_cast<int>(MillisOfDay() / 1000 % 60); }
    constexpr int Millisecond() const { return static_cast<int>(MillisOfDay() % 1000); }
    // 0 = Sunday ... 6 = Saturday.
    constexpr int DayOfWeek() const { return static_cast<int>(FloorMod(DaysSinceEpoch() + 4, 7)); }
    // 1 for the first of January.
    constexpr int DayOfYear() const {
        return static_cast<int>(DaysSinceEpoch() - DaysFromCivil(Year(), 1, 1) + 1);
    }
    // Midnight of the same day.
    constexpr DateTime Date() const { return DateTime(DaysSinceEpoch() * kMillisPerDay); }

    constexpr DateTime AddMillis(int64_t ms) const { return DateTime(m_millis + ms); }
    constexpr DateTime AddSeconds(int64_t s) const {
        return DateTime(m_millis + s * kMillisPerSecond);
    }
    constexpr DateTime AddDays(int64_t d) const { return DateTime(m_millis + d * kMillisPerDay); }

    constexpr auto operator<=>(const DateTime&) const = default;
    // Milliseconds from `other` to this.
    constexpr int64_t MillisSince(const DateTime& other) const { return m_millis - other.m_millis; }

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d:%02d",
                      static_cast<long long>(Year()), Month(), Day(), Hour(), Minute(), Second());
        return buffer;
    }

    // Days from 1970-01-01 to the given civil date (proleptic Gregorian).
    static constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
        // Normalise the month first so that months outside 1..12 roll the year.
        int64_t mm = m - 1;
        y += FloorDiv(mm, 12);
        mm = FloorMod(mm, 12) + 1;
        y -= mm <= 2 ? 1 : 0;
        const int64_t era = FloorDiv(y, 400);
        const int64_t yoe = y - era * 400;
        const int64_t doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

  private:
    struct CivilDate {
        int64_t year;
        int month;
        int day;
    };

    constexpr explicit DateTime(int64_t millis) : m_millis(millis) {}

    static constexpr int64_t FloorDiv(int64_t a, int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
    }
    static constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

    constexpr int64_t DaysSinceEpoch() const { return FloorDiv(m_millis, kMillisPerDay); }
    constexpr int64_t MillisOfDay() const { return FloorMod(m_millis, kMillisPerDay); }

    constexpr CivilDate Civil() const {
        const int64_t z = DaysSinceEpoch() + 719468;
        const int64_t era = FloorDiv(z, 146097);
        const int64_t doe = z - era * 146097;
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int64_t mp = (5 * doy + 2) / 153;
        const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
    }

    int64_t m_millis = 0;
};

inline std::ostream& operator<<(std::ostream& os, const DateTime& t) {
    return os << t.ToString();
}

}  // namespace engine
