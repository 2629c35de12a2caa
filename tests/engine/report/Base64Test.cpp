/*
 * Checks Base64 in both directions on known pairs and on all byte values, and that decoding
 * malformed text yields an empty optional.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/report/Base64.h"

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

// The test vectors of RFC 4648, section 10.
TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const Vector vectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.bytes);
        EXPECT_EQ(engine::Base64::Encode(std::string(v.bytes)), v.text);
        const auto decoded = engine::Base64::Decode(v.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), v.bytes);
    }
}

TEST(Base64Test, KeepsEveryByteValue) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const auto decoded = engine::Base64::Decode(engine::Base64::Encode(all));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), all);
}

TEST(Base64Test, RefusesTextThatIsNotBase64) {
    // In order: a length of three, a letter after padding, three padding signs, a character
    // outside the alphabet, padding in front, and padding followed by more text.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zm9v"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Base64::Decode(bad).has_value());
    }
}

}  // namespace
