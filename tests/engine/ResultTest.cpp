/*
 * Pins down the contract of a type that holds either a value or the reason for having none. Half
 * gives both outcomes from one input, an even number or an odd one, and HalfText passes its
 * failure on under another value type, so the tests can follow one reason across types. The cases
 * read value, reason and kind from both sides, including move-only values and a result that
 * carries no value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Result.h"

namespace {

using engine::ErrorKind;
using engine::Fail;
using engine::Result;

Result<int> Half(int n) {
    if (n % 2 != 0) return Fail(std::to_string(n) + " is odd", ErrorKind::Refused);
    return n / 2;
}

// Passes a failure on as the result of another type.
Result<std::string> HalfText(int n) {
    auto half = Half(n);
    // The error converts into a failed Result<std::string>, so reason and kind travel on
    // unchanged: HalfText(3) fails with "3 is odd" and Refused.
    if (!half) return half.error();
    return std::to_string(*half);
}

TEST(ResultTest, AResultWithAValueHoldsItAndNoReason) {
    auto half = Half(8);
    ASSERT_TRUE(half.ok());
    EXPECT_TRUE(static_cast<bool>(half));
    EXPECT_EQ(half.value(), 4);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.value_or(-1), 4);
    EXPECT_EQ(half.why(), "");
    // Asking a successful result for its error throws, while why() just gives an empty text.
    EXPECT_THROW((void)half.error(), std::logic_error);

    Result<std::string> text = std::string("rider");
    EXPECT_EQ(text->size(), 5u);
    *text += "s";
    EXPECT_EQ(text.value(), "riders");
}

TEST(ResultTest, AFailedResultSaysWhyAndReadingItsValueThrows) {
    auto half = Half(7);
    EXPECT_FALSE(half.ok());
    EXPECT_FALSE(static_cast<bool>(half));
    EXPECT_EQ(half.why(), "7 is odd");
    EXPECT_EQ(half.kind(), ErrorKind::Refused);
    EXPECT_EQ(half.value_or(-1), -1);
    try {
        (void)half.value();
        // Reached only if value() did not throw; without it a silent return would pass the test.
        ADD_FAILURE() << "value() of a failed result returned";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("7 is odd"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)*half, std::logic_error);
}

TEST(ResultTest, AFailurePassesOnToAResultOfAnotherTypeWithItsKind) {
    EXPECT_EQ(HalfText(10).value(), "5");
    auto text = HalfText(3);
    EXPECT_FALSE(text.ok());
    EXPECT_EQ(text.why(), "3 is odd");
    EXPECT_EQ(text.kind(), ErrorKind::Refused);
    // A failure made without a kind is of kind Failed.
    EXPECT_EQ(Result<int>(Fail("no kind given")).kind(), ErrorKind::Failed);
}

TEST(ResultTest, AMoveOnlyValueIsMovedOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    // value() on an rvalue hands the pointer over; a unique_ptr cannot be copied, so std::move is
    // needed here.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);

    Result<std::unique_ptr<int>> failed = Fail("none");
    EXPECT_EQ(std::move(failed).value_or(nullptr), nullptr);
    std::unique_ptr<int> kept =
        Result<std::unique_ptr<int>>(std::make_unique<int>(9)).value_or(nullptr);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, 9);
}

TEST(ResultTest, AResultOfNothingIsOkOrSaysWhy) {
    Result<void> done;
    EXPECT_TRUE(done.ok());
    EXPECT_TRUE(static_cast<bool>(done));
    EXPECT_EQ(done.why(), "");
    EXPECT_THROW((void)done.error(), std::logic_error);

    Result<void> failed = Fail("cannot be opened", ErrorKind::NotFound);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.why(), "cannot be opened");
    EXPECT_EQ(failed.kind(), ErrorKind::NotFound);
    Result<int> passed = failed.error();
    EXPECT_EQ(passed.why(), "cannot be opened");
    EXPECT_EQ(passed.kind(), ErrorKind::NotFound);
}

}  // namespace
