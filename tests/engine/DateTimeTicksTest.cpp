/*
 * Ticks and a date kind are packed into one 64-bit integer by ToBinary and unpacked by FromBinary,
 * both taking the zone offset in seconds. Utc and Unspecified ticks are stored unshifted, whereas
 * Local ticks are shifted to UTC on writing and back on reading.
 */
#include <gtest/gtest.h>

#include "engine/DateTimeTicks.h"

namespace {

using engine::DateTimeKind;
using engine::DateTimeTicks;

TEST(DateTimeTicksTest, TheBinaryFormKeepsTheKindOfTheDate) {
    const int64_t ticks = DateTimeTicks::FromUnixMillis(1'700'000'000'000).ticks;
    const DateTimeTicks utc{ticks, DateTimeKind::Utc};
    const DateTimeTicks plain{ticks, DateTimeKind::Unspecified};
    // Utc is marked by bit 62, and Unspecified adds no bit, so its binary form equals the plain
    // ticks.
    EXPECT_EQ(utc.ToBinary(0), ticks | (int64_t{1} << 62));
    EXPECT_EQ(plain.ToBinary(0), ticks);
    EXPECT_EQ(DateTimeTicks::FromBinary(utc.ToBinary(3600), 3600), utc);
    EXPECT_EQ(DateTimeTicks::FromBinary(plain.ToBinary(3600), 3600), plain);
}

TEST(DateTimeTicksTest, ALocalDateIsStoredAsItsUtcInstantAndComesBackInTheCurrentOffset) {
    const int64_t local = DateTimeTicks::FromUnixMillis(1'700'000'000'000).ticks;
    const DateTimeTicks date{local, DateTimeKind::Local};
    const int64_t binary = date.ToBinary(8 * 3600);
    EXPECT_LT(binary, 0);  // bit 63 set
    EXPECT_EQ(DateTimeTicks::FromBinary(binary, 8 * 3600), date);
    // Read in another zone it names the same instant there.
    auto moved = DateTimeTicks::FromBinary(binary, 3600);
    ASSERT_TRUE(moved);
    // Written at +8 h and read at +1 h, the local clock shows 7 hours less.
    EXPECT_EQ(moved->ticks, local - 7 * 3600 * DateTimeTicks::kTicksPerSecond);
    EXPECT_EQ(moved->kind, DateTimeKind::Local);
}

TEST(DateTimeTicksTest, ALocalDateNearYearOneWrapsAndReadsBack) {
    // One second into year 1 minus 8 hours gives a negative tick count, which has to survive the
    // packing.
    const DateTimeTicks date{DateTimeTicks::kTicksPerSecond, DateTimeKind::Local};
    const int64_t binary = date.ToBinary(8 * 3600);  // its UTC instant lies before year 1
    EXPECT_EQ(DateTimeTicks::FromBinary(binary, 8 * 3600), date);
}

TEST(DateTimeTicksTest, TicksBeyondTheYear9999AreRefused) {
    EXPECT_FALSE(DateTimeTicks::FromBinary(DateTimeTicks::kMaxTicks + 1, 0).has_value());
    EXPECT_TRUE(DateTimeTicks::FromBinary(DateTimeTicks::kMaxTicks, 0).has_value());
}

}  // namespace
