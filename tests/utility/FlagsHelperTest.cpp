/*
 * Checks the bit operations on flag enumerations in two forms: FlagsHelper changes the variable
 * passed to it, FlagsHelperExtensions returns a new value and leaves its argument alone.
 */
#include <gtest/gtest.h>

#include "utility/utilitys/FlagsHelper.h"

using namespace QuillbeamGames;

namespace {
// Distinct powers of two, so the values combine without overlap; All is 1 + 2 + 4 + 8 = 15.
enum class PlatformOption : int32_t {
    Nothing = 0,
    Android = 1,
    iOS = 2,
    UWP = 4,
    tvOS = 8,
    All = 15
};
}

TEST(FlagsHelper, IsSetWhenTheValuesShareABit) {
    EXPECT_TRUE(FlagsHelper::IsSet(PlatformOption::All, PlatformOption::Android));
    // One shared bit is enough: 1 & 15 is 1, so Android counts as having All set. IsSet does not
    // test that all requested bits are present, and a zero value is never set.
    EXPECT_TRUE(FlagsHelper::IsSet(PlatformOption::Android, PlatformOption::All));
    EXPECT_FALSE(FlagsHelper::IsSet(PlatformOption::Android, PlatformOption::iOS));
    EXPECT_FALSE(FlagsHelper::IsSet(PlatformOption::All, PlatformOption::Nothing));
    EXPECT_TRUE(FlagsHelperExtensions::IsSet(PlatformOption::Android, PlatformOption::All));
    EXPECT_FALSE(FlagsHelperExtensions::IsSet(PlatformOption::iOS, PlatformOption::Android));
}

TEST(FlagsHelper, SetAndUnsetChangeTheVariableInPlace) {
    PlatformOption f = PlatformOption::Android;
    FlagsHelper::Set(f, PlatformOption::tvOS);
    // 1 | 8 = 9; removing bit 1 then leaves 8.
    EXPECT_EQ(static_cast<int>(f), 9);
    FlagsHelper::Unset(f, PlatformOption::Android);
    EXPECT_EQ(f, PlatformOption::tvOS);
    FlagsHelper::Unset(f, PlatformOption::iOS);
    EXPECT_EQ(f, PlatformOption::tvOS) << "clearing a clear bit changes nothing";

    PlatformOption all = PlatformOption::All;
    FlagsHelper::SetValue(all, PlatformOption::tvOS, false);
    EXPECT_EQ(static_cast<int>(all), 7);
    FlagsHelper::SetValue(all, PlatformOption::tvOS, true);
    EXPECT_EQ(all, PlatformOption::All);
}

TEST(FlagsHelperExtensions, ReturnTheResultAndLeaveTheArgumentUnchanged) {
    PlatformOption all = PlatformOption::All;
    // 15 without bit 2 is 13. Results such as 13 and 3 have no enumerator of their own but are
    // valid values of the int32_t type.
    EXPECT_EQ(static_cast<int>(FlagsHelperExtensions::Unset(all, PlatformOption::iOS)), 13);
    EXPECT_EQ(FlagsHelperExtensions::Set(PlatformOption::Android, PlatformOption::iOS),
              static_cast<PlatformOption>(3));
    EXPECT_EQ(all, PlatformOption::All);
}

TEST(FlagsHelper, WorksOnTheHighBitOfASignedEnumeration) {
    // INT32_MIN is the sign bit alone, so the masked result is negative; IsSet has to compare with
    // zero for inequality, not for greater than.
    enum class Wide : int32_t { Low = 1, High = INT32_MIN };
    Wide w = Wide::Low;
    FlagsHelper::Set(w, Wide::High);
    EXPECT_TRUE(FlagsHelper::IsSet(w, Wide::High));
    FlagsHelper::Unset(w, Wide::Low);
    EXPECT_EQ(w, Wide::High);
}
