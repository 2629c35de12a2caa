/*
 * DateTime values are built from Unix counts and from calendar parts, and the two routes are
 * checked against each other. The conversion table covers leap days, the last second of the signed
 * 32-bit range, an instant before the epoch and the years 1 and 9999. Further tests cover parts
 * that overflow their range and arithmetic in milliseconds.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"

using engine::DateTime;

TEST(DateTime, StartsAtTheEpoch) {
    DateTime t;
    EXPECT_EQ(t.ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(t.DayOfWeek(), 4) << "a Thursday";
}

TEST(DateTime, ConvertsBetweenCountsAndCalendarParts) {
    struct Case {
        int64_t unixSeconds;
        int64_t year;
        int month, day, hour, minute, second;
    };
    const Case cases[] = {
        {0, 1970, 1, 1, 0, 0, 0},
        {1704067200, 2024, 1, 1, 0, 0, 0},
        {1709164800, 2024, 2, 29, 0, 0, 0},  // leap day
        {951782400, 2000, 2, 29, 0, 0, 0},   // leap century
        {2147483647, 2038, 1, 19, 3, 14, 7},
        {-1, 1969, 12, 31, 23, 59, 59},
        {-62135596800, 1, 1, 1, 0, 0, 0},
        {253402300799, 9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(t.Year(), c.year) << c.unixSeconds;
        EXPECT_EQ(t.Month(), c.month) << c.unixSeconds;
        EXPECT_EQ(t.Day(), c.day) << c.unixSeconds;
        EXPECT_EQ(t.Hour(), c.hour) << c.unixSeconds;
        EXPECT_EQ(t.Minute(), c.minute) << c.unixSeconds;
        EXPECT_EQ(t.Second(), c.second) << c.unixSeconds;
        // The opposite direction: the same parts must lead back to an equal value, so an error in
        // just one of the conversions shows up.
        EXPECT_EQ(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second), t)
            << c.unixSeconds;
        EXPECT_EQ(t.UnixSeconds(), c.unixSeconds);
    }
}

TEST(DateTime, RollsOverOutOfRangePartsLikeACalendar) {
    EXPECT_EQ(DateTime::FromParts(2023, 1, 32), DateTime::FromParts(2023, 2, 1));
    EXPECT_EQ(DateTime::FromParts(2023, 13, 1), DateTime::FromParts(2024, 1, 1));
    // Day 0 is the day before the 1st, which is 29 February because 2024 is a leap year.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 0), DateTime::FromParts(2024, 2, 29));
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1, 25), DateTime::FromParts(2024, 1, 2, 1));
}

TEST(DateTime, DoesArithmeticAndComparesInMilliseconds) {
    DateTime t = DateTime::FromParts(2024, 12, 31, 23, 59, 59, 750);
    EXPECT_EQ(t.Millisecond(), 750);
    // 750 + 250 ms makes a full second, which carries through minute, hour, day and month into the
    // new year.
    EXPECT_EQ(t.AddMillis(250).ToString(), "2025-01-01 00:00:00");
    EXPECT_EQ(t.AddDays(1).Date(), DateTime::FromParts(2025, 1, 1));
    EXPECT_EQ(t.AddSeconds(-60).Minute(), 58);
    EXPECT_EQ(t.DayOfYear(), 366);
    EXPECT_EQ(t.DayOfWeek(), 2) << "a Tuesday";
    EXPECT_LT(t, t.AddMillis(1));
    EXPECT_EQ(t.AddDays(2).MillisSince(t), 2 * DateTime::kMillisPerDay);
    // Integer division would truncate -1 / 1000 to 0, while flooring gives -1.
    EXPECT_EQ(DateTime::FromUnixMillis(-1).UnixSeconds(), -1) << "floors before the epoch";
}
