/*
 * Checks how large numbers are shortened to at most three significant digits and a unit. Each unit
 * stands for a further factor of 1000, and surplus digits are cut rather than rounded. Tables of
 * values cover the normal range, and separate tests cover the unit table, float input, the upper
 * limit, and signs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "utility/SmartBigNumberString.h"

using QuillbeamGames::SmartBigNumberString;

namespace {

struct Case {
    double value;
    const char* text;
};

class SmartBigNumberStringCases : public ::testing::TestWithParam<Case> {};

TEST_P(SmartBigNumberStringCases, WritesTheValueCutWithItsUnit) {
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(GetParam().value), GetParam().text);
}

// Cutting shows in 999999, which stays 999K instead of becoming 1M, and in 99990, which gives
// 99.9K. Values below 1 are rounded to a whole number instead, with the half going to the even
// side: 0.5 gives 0 and 0.7 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Values, SmartBigNumberStringCases,
    ::testing::Values(Case{0, "0"}, Case{999, "999"}, Case{1000, "1K"}, Case{1234, "1.23K"},
                      Case{12345, "12.3K"}, Case{123456, "123K"}, Case{999999, "999K"},
                      Case{1000000, "1M"}, Case{2.5, "2.5"}, Case{1.5e9, "1.5B"}, Case{2e12, "2T"},
                      Case{1e15, "1aa"}, Case{1e18, "1bb"}, Case{1e90, "1zz"}, Case{1e93, "1AA"},
                      Case{1e168, "1ZZ"}, Case{100000, "100K"}, Case{100500, "100K"},
                      Case{99990, "99.9K"}, Case{0.4, "0"}, Case{0.5, "0"}, Case{0.7, "1"},
                      Case{1, "1"}));

TEST(SmartBigNumberString, UnitTableHoldsFiftySevenUnitsInOrder) {
    const auto& units = SmartBigNumberString::unitArray;
    // One empty unit, four single letters and twice 26 letter pairs make 57. The index is the
    // power of 1000, so 1e168 uses index 168 / 3 = 56, the last one.
    ASSERT_EQ(units.size(), 57u);
    EXPECT_EQ(units[0], "");
    EXPECT_EQ(units[1], "K");
    EXPECT_EQ(units[4], "T");
    EXPECT_EQ(units[5], "aa");
    EXPECT_EQ(units[6], "bb");
    EXPECT_EQ(units[30], "zz");
    EXPECT_EQ(units[31], "AA");
    EXPECT_EQ(units[56], "ZZ");
}

TEST(SmartBigNumberString, FloatKeepsItsSinglePrecisionValueBeforeTheCut) {
    // As a double, 1.1f is about 1.10000002, so the cut leaves 1.10 with its zero. The double 1.1
    // has no such further digits to cut.
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(1.1f), "1.10");
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(1.1), "1.1");
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(1234.0f), "1.23K");
}

TEST(SmartBigNumberString, ValuesBeyondTheLastUnitAreRefused) {
    // This value would need unit index 171 / 3 = 57, one past the end of the table. The largest
    // float is about 3.4e38 and needs only index 12.
    EXPECT_THROW(SmartBigNumberString::GetSmartBigNumberString(1e171), std::out_of_range);
    EXPECT_THROW(
        SmartBigNumberString::GetSmartBigNumberString(std::numeric_limits<double>::infinity()),
        std::out_of_range);
    EXPECT_NO_THROW(
        SmartBigNumberString::GetSmartBigNumberString(std::numeric_limits<float>::max()));
}

TEST(SmartBigNumberString, NegativeValuesAreWrittenAsSignAndMagnitude) {
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(-1234.0), "-1.23K");
    // The magnitude 0.7 is rounded to 1 first and the sign is put in front. Negative zero gets no
    // sign.
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(-0.7), "-1");
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(-0.0), "0");
    EXPECT_EQ(SmartBigNumberString::GetSmartBigNumberString(std::nan("")), "NaN");
}

}  // namespace
