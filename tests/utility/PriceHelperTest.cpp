#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "utility/PriceHelper.h"

using QuillbeamGames::PriceHelper;

namespace {

struct Case {
    const char* price;
    float times;
    const char* result;
};

class PriceHelperCases : public ::testing::TestWithParam<Case> {};

TEST_P(PriceHelperCases, MultipliesTheAmountAndKeepsSignsAndSeparators) {
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(GetParam().price, GetParam().times),
              GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, PriceHelperCases,
    ::testing::Values(Case{"$4.99", 2, "$10.00"}, Case{"$4.99", 3, "$15.00"},
                      Case{"NT$1,490", 2, "NT$2,980"}, Case{"1,234.50", 1, "1,234.50"},
                      Case{"5 USD", 2, "10 USD"},
                      Case{"\xE2\x82\xAC"
                           "9",
                           1,
                           "\xE2\x82\xAC"
                           "10"},
                      Case{"", 2, ""}, Case{"", 0, ""},
                      // 125 x 0.1 = 12.5 rounds to the even 12; 175 x 0.1 = 17.5 rounds to 18.
                      Case{"125 pts", 0.1f, "12 pts"}, Case{"175 pts", 0.1f, "18 pts"},
                      // 19 becomes 20 before the product.
                      Case{"19 kr", 1, "20 kr"},
                      // A separator of several bytes is kept whole.
                      Case{"1\xE2\x80\xAF"
                           "490,00 \xE2\x82\xAC",
                           2,
                           "2\xE2\x80\xAF"
                           "980,00 \xE2\x82\xAC"},
                      Case{"Rp 15.000", 2, "Rp 30.000"}));

TEST(PriceHelper, DigitsAreOnlyTheTenAsciiOnes) {
    EXPECT_EQ(std::string(PriceHelper::numbers.begin(), PriceHelper::numbers.end()), "0123456789");
    // A full-width digit is not a digit: it stays in the prefix.
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("\xEF\xBC\x91"
                                                           "5",
                                                           2),
              "\xEF\xBC\x91"
              "10");
}

TEST(PriceHelper, TextWithoutDigitsIsLeftAsItIs) {
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("Free", 3), "Free");
}

TEST(PriceHelper, SeparatorBeyondTheShorterNumberIsAnOutOfRangeError) {
    // 1,490 x 0.001 = 1.49 -> 1, too short for the comma three places from the right.
    EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("NT$1,490", 0.001f),
                 std::out_of_range);
    // A separator right at the new number's left end still fits, with no digit before it.
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("1.00", 0.5f), ".50");
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText("$1.25", 0.1f), "$.12");
}

TEST(PriceHelper, AmountsBeyondSixtyFourBitsAreRefused) {
    EXPECT_THROW(PriceHelper::GetTimesStringResultByPriceText("$99999999999999999999", 1),
                 std::out_of_range);
    EXPECT_THROW(
        PriceHelper::GetTimesStringResultByPriceText("$5", std::numeric_limits<float>::infinity()),
        std::out_of_range);
    EXPECT_EQ(PriceHelper::GetTimesStringResultByPriceText(
                  "$0000000000000000000000000000000000000000005", 2),
              "$10");
}

}  // namespace
