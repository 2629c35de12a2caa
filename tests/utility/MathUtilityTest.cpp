/*
 * Pins down the numeric helpers with worked values: linear remapping of scalars and vectors,
 * flooring a float to an int, and short text for large counts. The tests are independent and hold
 * no state. Where several inputs share one rule they sit in a table, and the failing input is
 * printed with the mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "utility/utilitys/FloatExtension.h"
#include "utility/utilitys/MathUtility.h"

using namespace QuillbeamGames;
using engine::Vector2;
using engine::Vector3;

TEST(MathUtilityRemap, MapsOneRangeLinearlyOntoAnother) {
    EXPECT_FLOAT_EQ(MathUtility::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // The input is not clamped: -5 lies at fraction -0.5 of 0 to 10, and 100 - 0.5 * 100 gives 50.
    EXPECT_FLOAT_EQ(MathUtility::Remap(-5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 50.0f)
        << "extrapolates";
    EXPECT_FLOAT_EQ(MathUtility::Remap(2.0f, 0.0f, 4.0f, 1.0f, -1.0f), 0.0f) << "reversed target";
    // An empty source range divides -2 by 0, which is infinite in floating point. The result is
    // passed on, not replaced by a default, and the check accepts either sign.
    EXPECT_TRUE(std::isinf(MathUtility::Remap(1.0f, 3.0f, 3.0f, 0.0f, 1.0f)));
}

TEST(MathUtilityRemap, VectorFormsUseOneFractionOrOneRangePerComponent) {
    EXPECT_EQ(MathUtility::Remap(0.5f, 0.0f, 1.0f, Vector2(0.0f, 10.0f), Vector2(2.0f, 20.0f)),
              Vector2(1.0f, 15.0f));
    EXPECT_EQ(MathUtility::Remap(0.25f, 0.0f, 1.0f, Vector3(0.0f, 0.0f, 0.0f),
                                 Vector3(4.0f, 8.0f, -4.0f)),
              Vector3(1.0f, 2.0f, -1.0f));
    // Here each component has its own source range: x is 1/2 of the way to 10, giving 5, and y is
    // 5/10 of the way to 1, giving 0.5.
    EXPECT_EQ(MathUtility::Remap(Vector2(1.0f, 5.0f), Vector2(0.0f, 0.0f), Vector2(2.0f, 10.0f),
                                 Vector2(0.0f, 0.0f), Vector2(10.0f, 1.0f)),
              Vector2(5.0f, 0.5f));
    EXPECT_EQ(MathUtility::Remap(Vector3(1.0f, 5.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f),
                                 Vector3(2.0f, 10.0f, 1.0f), Vector3(0.0f, 0.0f, 0.0f),
                                 Vector3(10.0f, 1.0f, 8.0f)),
              Vector3(5.0f, 0.5f, 4.0f));
}

TEST(FloatExtensionRemap, MapsOneRangeLinearlyOntoAnother) {
    EXPECT_FLOAT_EQ(FloatExtension::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(FloatExtension::Remap(0.0f, -1.0f, 1.0f, 0.0f, 1.0f), 0.5f);
}

TEST(FloatExtensionFloorToInt, FloorsTheSevenDigitDecimalReadingOfTheFloat) {
    struct Case {
        float value;
        int expected;
    };
    // Rounding to seven significant digits comes before the floor, so a value just under 3 gives 3
    // where a plain floor gives 2. 2.9999 still differs from 3 at that precision and gives 2.
    // Negative values go down, not towards zero.
    const Case cases[] = {
        {2.5f, 2},
        {-2.5f, -3},
        {std::nextafter(3.0f, 0.0f), 3},  // 2.99999976 reads 3.000000
        {2.9999f, 2},
        {-0.1f, -1},
        {0.0f, 0},
        {-3.0f, -3},
        {1234567.0f, 1234567},
        {16777216.0f, 16777220},  // 1.677722e7 at seven digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatExtension::FloorToInt(c.value), c.expected) << c.value;
}

TEST(FloatExtensionFloorToInt, FailsOutsideTheIntRange) {
    EXPECT_THROW(FloatExtension::FloorToInt(3e9f), std::overflow_error);
    EXPECT_THROW(FloatExtension::FloorToInt(-3e9f), std::overflow_error);
    EXPECT_THROW(FloatExtension::FloorToInt(std::numeric_limits<float>::infinity()),
                 std::overflow_error);
    // NaN compares false with every bound, so a range check that only asks whether the value is
    // too large or too small would let it through.
    EXPECT_THROW(FloatExtension::FloorToInt(std::numeric_limits<float>::quiet_NaN()),
                 std::overflow_error);
}

TEST(MathUtilityNumberFormat, WritesShortCountsTruncatedToTwoDecimals) {
    struct Case {
        int64_t num;
        const char* expected;
    };
    // Trailing zeros are dropped, so 1500 gives "1.5k". Cutting instead of rounding keeps 999999
    // at "999.99k" and never shows "1000k". Values below 1000, negatives included, stay plain, and
    // b is the last unit, so larger counts just get more digits before it.
    const Case cases[] = {
        {0, "0"},
        {-5000, "-5000"},
        {999, "999"},
        {1000, "1k"},
        {1234, "1.23k"},
        {1239, "1.23k"},  // truncated, not rounded
        {1500, "1.5k"},
        {10000, "10k"},
        {999999, "999.99k"},
        {1000000, "1m"},
        {2500000, "2.5m"},
        {100000000, "100m"},
        {1000000000, "1b"},
        {1230000000, "1.23b"},
        {1000000000000, "1000b"},
        {1234560000000, "1234.56b"},
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtility::NumberFormat(c.num), c.expected) << c.num;
}
