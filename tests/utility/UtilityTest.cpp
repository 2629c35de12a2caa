/*
 * Pins down the time stamp, date, Base64 and byte conversion helpers with fixed inputs and exact
 * results. The time tests install a manual clock as the global wall clock, set it in milliseconds
 * and read back stamps in seconds shifted to UTC+8. The date, Base64 and byte tests need no clock
 * and call the static helpers directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "utility/utilitys/Utility.h"

using namespace QuillbeamGames;

namespace {

// The wall clock is global, so it is replaced before each test and released after it, keeping a
// set time from reaching other tests.
class UtilityTimeTest : public testing::Test {
  protected:
    void SetUp() override { engine::WallClock::Set(clock); }
    void TearDown() override { engine::WallClock::Set(nullptr); }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

constexpr int64_t k2024Utc = 1704067200;  // 2024-01-01 00:00:00 UTC

}  // namespace

TEST_F(UtilityTimeTest, TimeStampCountsSecondsOfTheUtcPlusEightClock) {
    clock->Set(k2024Utc * 1000);
    int32_t stamp = Utility::GetTimeStamp();
    // Midnight UTC is 08:00 at UTC+8, so the stamp equals the Unix seconds of that later wall
    // time, not of the instant itself.
    EXPECT_EQ(stamp, engine::DateTime::FromParts(2024, 1, 1, 8).UnixSeconds());
    EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(stamp).ToString(), "2024-01-01 08:00:00");
}

TEST_F(UtilityTimeTest, TimeStampIgnoresTheDeviceTimeZone) {
    clock->Set(k2024Utc * 1000);
    // A device five hours behind UTC must not shift the stamp, since the eight hours are added to
    // UTC and not to local time.
    clock->SetLocalOffset(-5 * 3600);
    EXPECT_EQ(Utility::GetTimeStamp(), k2024Utc + 8 * 3600);
}

TEST_F(UtilityTimeTest, TimeStampRoundsToTheNearestSecondWithHalvesToEven) {
    struct Case {
        int64_t millis;
        int64_t expected;
    };
    const int64_t base = k2024Utc * 1000;  // its UTC+8 stamp is even
    // Rounding half up would give 28801 at +500 ms and truncation would give 28801 at +1500 ms, so
    // these two rows together single out half to even. At -1 ms the value rounds up to the base
    // second again.
    const Case cases[] = {
        {base + 499, k2024Utc + 28800},
        {base + 500, k2024Utc + 28800},       // .5 to the even second
        {base + 1500, k2024Utc + 28800 + 2},  // .5 to the even second, upwards
        {base + 501, k2024Utc + 28801},
        {base - 1, k2024Utc + 28800},
    };
    for (const Case& c : cases) {
        clock->Set(c.millis);
        EXPECT_EQ(Utility::GetTimeStamp(), c.expected) << c.millis;
    }
}

TEST_F(UtilityTimeTest, TimeStampFailsOnceItLeavesTheIntRange) {
    // The eight hours are taken off first because the helper adds them back, which lands exactly
    // on INT32_MAX. One second more must throw instead of wrapping to a negative stamp.
    const int64_t last = INT32_MAX - 8 * 3600;  // 2038-01-19 03:14:07 UTC+8
    clock->Set(last * 1000);
    EXPECT_EQ(Utility::GetTimeStamp(), INT32_MAX);
    clock->Set((last + 1) * 1000);
    EXPECT_THROW(Utility::GetTimeStamp(), std::overflow_error);
}

TEST(UtilityDates, TimeStampZeroIsTheStartOf1970) {
    EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(0).ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(86399).ToString(), "1970-01-01 23:59:59");
    // Negative stamps count back from 1970, and no time zone offset is applied when a stamp
    // becomes a date.
    EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(-86400).ToString(), "1969-12-31 00:00:00");
}

TEST(UtilityBase64, EncodesWithTheStandardAlphabetAndPadding) {
    struct Case {
        const char* text;
        const char* base64;
    };
    // The byte f is 01100110: its first six bits are 25, Z, and the remaining 10 padded with zeros
    // is 32, g, followed by two padding signs. The last row yields slashes, which the URL variant
    // of the alphabet does not have.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xC3\xA9", "w6k="},
        {"\xFF\xFE?>", "//4/Pg=="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::Base64Encode(c.text), c.base64) << c.text;
    }
    EXPECT_EQ(Utility::Base64Decode("Zm9vYmFy"), "foobar");
    EXPECT_EQ(Utility::Base64Decode("Zm9v\r\nYg=="), "foob") << "line breaks are skipped";
}

TEST(UtilityBase64, RoundTripsAnyText) {
    // The explicit length of 8 keeps the embedded NUL, where a plain literal would end the string
    // at it.
    const std::string samples[] = {"",
                                   "plain",
                                   "\xE4\xB8\xAD\xE6\x96\x87",
                                   "\xF0\x9F\x98\x80 emoji",
                                   std::string("with\0nul", 8),
                                   std::string(1000, 'z')};
    for (const std::string& s : samples)
        EXPECT_EQ(Utility::Base64Decode(Utility::Base64Encode(s)), s);
}

TEST(UtilityBase64, RejectsTextThatIsNotBase64) {
    // In order: a length that is no multiple of four, a character outside the alphabet, too much
    // padding, padding in front, data after padding, the URL alphabet's dash, and non-ASCII bytes.
    const char* bad[] = {"Zm9", "Zm9v!A==", "Zg===", "=Zg=", "Zg=a", "Z-8=", "\xC3\xA9\xC3\xA9"};
    for (const char* b : bad) EXPECT_THROW(Utility::Base64Decode(b), std::invalid_argument) << b;
}

TEST(UtilityBase64, ReadsDecodedBytesThatAreNotUtf8WithReplacementCharacters) {
    // The slash is 63 and w is 48, which join to the single byte FF, and that byte can never occur
    // in UTF-8.
    EXPECT_EQ(Utility::Base64Decode("/w=="), "\xEF\xBF\xBD");
}

TEST(UtilityBytes, ConvertsTextToUtf8BytesAndBack) {
    std::vector<uint8_t> bytes = Utility::StringToBytes("A\xC3\xA9");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x41, 0xC3, 0xA9}));
    EXPECT_EQ(Utility::BytesToString(bytes), "A\xC3\xA9");
    EXPECT_EQ(Utility::BytesToString(std::vector<uint8_t>{}), "");
    // Bytes are decoded lossily too, so the stray 0x80 becomes U+FFFD and the valid A before it is
    // kept.
    EXPECT_EQ(Utility::BytesToString(std::vector<uint8_t>{0x41, 0x80}), "A\xEF\xBF\xBD");
}
