/*
 * A table of colours is converted by both ToHex6 and ToHex8 and compared with digits worked out by
 * hand. Both forms share their first six digits; the longer one appends alpha, so a row's alpha
 * shows in hex8 alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ColorUtility.h"

using engine::Color;
using engine::ColorUtility;

TEST(ColorUtility, WritesSixAndEightUpperCaseHexDigitsClampedAndRounded) {
    struct Case {
        const char* what;
        Color color;
        std::string hex6;
        std::string hex8;
    };
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through. The last row puts it in red and in alpha, and both must come out as 00.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Worked by hand: a channel is round(clamp(v, 0, 1) x 255) as two hex digits.
    for (const Case& c : {
             Case{"black, opaque", Color(0, 0, 0, 1), "000000", "000000FF"},
             Case{"white, clear", Color(1, 1, 1, 0), "FFFFFF", "FFFFFF00"},
             Case{"half: 127.5 rounds up to 128", Color(0.5f, 0.5f, 0.5f, 0.5f), "808080",
                  "80808080"},
             Case{"0.2 x 255 = 51, 0.6 x 255 = 153, 0.8 x 255 = 204", Color(0.2f, 0.6f, 0.8f, 1),
                  "3399CC", "3399CCFF"},
             Case{"1/255 is one step, 0.001 x 255 = 0.255 rounds down",
                  Color(1.0f / 255.0f, 0.001f, 0.0f, 1), "010000", "010000FF"},
             Case{"above 1 and below 0 are clamped", Color(2.5f, -1.0f, 1.0001f, -0.5f), "FF00FF",
                  "FF00FF00"},
             Case{"not a number counts as 0", Color(nan, 1, 0, nan), "00FF00", "00FF0000"},
         }) {
        EXPECT_EQ(ColorUtility::ToHex6(c.color), c.hex6) << c.what;
        EXPECT_EQ(ColorUtility::ToHex8(c.color), c.hex8) << c.what;
    }
}
