#pragma once
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time of day counted in ticks of 100 ns since 0001-01-01 00:00:00, with the kind of
// clock it was read from. A local date's ticks are local wall-clock ticks. The range is the
// years 1 to 9999. Header-only value type.
struct DateTimeTicks {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    constexpr bool operator==(const DateTimeTicks&) const = default;

    static constexpr DateTimeTicks FromUnixMillis(int64_t millis,
                                                  DateTimeKind kind = DateTimeKind::Utc) {
        return {kUnixEpochTicks + millis * kTicksPerMillisecond, kind};
    }
    constexpr int64_t ToUnixMillis() const {
        return (ticks - kUnixEpochTicks) / kTicksPerMillisecond;
    }
    constexpr bool InRange() const { return ticks >= 0 && ticks <= kMaxTicks; }

    // The signed 64-bit form that keeps the kind: a UTC date is its ticks with bit 62 set; a
    // local date is the ticks of the same instant in UTC (local ticks less the local offset,
    // plus 2^62 when that is negative) with bit 63 set; an unspecified date is its ticks.
    constexpr int64_t ToBinary(int32_t localOffsetSeconds) const {
        switch (kind) {
            case DateTimeKind::Utc:
                return ticks | kUtcFlag;
            case DateTimeKind::Local: {
                int64_t utc = ticks - static_cast<int64_t>(localOffsetSeconds) * kTicksPerSecond;
                if (utc < 0) utc += kTicksCeiling;
                return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalFlag);
            }
            case DateTimeKind::Unspecified:
                break;
        }
        return ticks;
    }

    // Reads the 64-bit form back; a local date comes back in the given local offset. Nothing
    // when the ticks lie outside the years 1 to 9999.
    static constexpr std::optional<DateTimeTicks> FromBinary(int64_t data,
                                                             int32_t localOffsetSeconds) {
        const auto bits = static_cast<uint64_t>(data);
        if (bits & kLocalFlag) {
            int64_t utc = static_cast<int64_t>(bits & kTicksMask);
            if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
            int64_t local = utc + static_cast<int64_t>(localOffsetSeconds) * kTicksPerSecond;
            if (local < 0) local = 0;
            if (local > kMaxTicks) local = kMaxTicks;
            return DateTimeTicks{local, DateTimeKind::Local};
        }
        const int64_t t = static_cast<int64_t>(bits & kTicksMask);
        if (t > kMaxTicks) return std::nullopt;
        return DateTimeTicks{t, (bits & kUtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified};
    }

  private:
    static constexpr int64_t kUtcFlag = int64_t{1} << 62;
    static constexpr uint64_t kLocalFlag = uint64_t{1} << 63;
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
    static constexpr int64_t kTicksCeiling = int64_t{1} << 62;
};

}  // namespace engine
