/*
 * Builds JsonNode trees, dumps and parses them, and checks that values and number kinds survive. A
 * parsed number keeps its written form, so its range is judged by Read, while malformed or too
 * deeply nested text already fails in Parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonNode.h"

namespace {

using engine::JsonNode;

TEST(JsonNodeTest, WrittenTextReadsBackToTheSameValues) {
    const JsonNode doc = JsonNode::Object({
        {"text", JsonNode::Text("quote \" back \\ tab \t line \n bell \x07 \xC3\xA9")},
        {"half", JsonNode::Number(2.5)},
        {"whole", JsonNode::Number(30)},
        {"big", JsonNode::Integer(-9223372036854775807 - 1)},
        {"flag", JsonNode::Boolean(false)},
        {"list", JsonNode::Array({JsonNode(), JsonNode::Integer(1)})},
    });
    const std::string text = doc.Dump();
    // Holds only if Dump writes on one line and also escapes the line break inside the "text"
    // value.
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_NE(text.find("\"whole\":30.0"), std::string::npos) << text;  // stays a float
    const JsonNode back = JsonNode::Parse(text).value();
    EXPECT_EQ(back.Dump(), text);
    std::string s;
    ASSERT_EQ(back.Find("text")->Read(s), JsonNode::Fit::Ok);
    EXPECT_EQ(s, "quote \" back \\ tab \t line \n bell \x07 \xC3\xA9");
    int64_t big = 0;
    ASSERT_EQ(back.Find("big")->Read(big), JsonNode::Fit::Ok);
    // Spelled as a subtraction because 9223372036854775808 doesn't fit a signed 64-bit literal.
    EXPECT_EQ(big, -9223372036854775807 - 1);
    int32_t whole = 0;
    // 30 would fit an int32_t, but the ".0" makes it a float, and kind goes before range.
    EXPECT_EQ(back.Find("whole")->Read(whole), JsonNode::Fit::WrongType);
    EXPECT_EQ(back.Find("list")->elements().size(), 2u);
}

TEST(JsonNodeTest, ANumberBeyondEveryTargetIsKeptAndRefusedOnlyByItsRead) {
    const JsonNode doc = JsonNode::Parse(R"({"inf":1e999,"ok":1,"tiny":-1e-999})").value();
    double d = 7;
    EXPECT_EQ(doc.Find("inf")->Read(d), JsonNode::Fit::OutOfRange);
    // A refused read leaves the target as it was.
    EXPECT_EQ(d, 7);
    EXPECT_EQ(doc.Find("inf")->scalar(), "1e999");
    EXPECT_EQ(doc.Find("tiny")->Read(d), JsonNode::Fit::Ok);  // underflows to zero, finite
    int32_t n = 0;
    EXPECT_EQ(doc.Find("ok")->Read(n), JsonNode::Fit::Ok);
    EXPECT_EQ(n, 1);
}

TEST(JsonNodeTest, BrokenTextAndTooDeepNestingAreRefused) {
    // 200 levels are refused and the 100 below are accepted, so the limit lies between them.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    for (const std::string& text : {std::string("{\"a\":}"), std::string("[1,]"), deep,
                                    std::string("{\"a\":1} x"), std::string("{\"a\":-}")}) {
        auto parsed = JsonNode::Parse(text);
        EXPECT_FALSE(parsed.ok()) << text.substr(0, 20);
        EXPECT_EQ(parsed.kind(), engine::ErrorKind::Malformed) << text.substr(0, 20);
    }
    EXPECT_TRUE(JsonNode::Parse(std::string(100, '[') + std::string(100, ']')).ok());
}

}  // namespace
