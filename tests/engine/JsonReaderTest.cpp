/*
 * Checks how JsonReader walks a text and converts its values. Read hands the root to a callback
 * and notices only the errors it meets on the way, Check scans the whole text, and ReadChecked
 * does that scan before the callback may run. Inside the callback, fields are looked up or
 * iterated, and each typed read answers with a Fit: Ok, OutOfRange or WrongType. Most number tests
 * are tables run through WithValue, with a marker value in the target to show that a refused read
 * doesn't touch it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/JsonReader.h"

namespace {

using engine::JsonReader;
using engine::JsonValue;
using Fit = JsonValue::Fit;

// Reads `{"v": <text>}` and hands the value to `read`; fails the test when the text is broken.
template <class F>
void WithValue(const std::string& text, F read) {
    // The value is wrapped in an object because a bare scalar isn't accepted as a document. The
    // text is pasted in unquoted, so a case for a string has to bring its own quotes.
    std::string why;
    const bool ok = JsonReader::Read(
        "{\"v\": " + text + "}",
        [&](JsonValue& root) {
            auto v = root.Find("v");
            // A fatal assertion inside a lambda leaves only the lambda: `read` is skipped, but the
            // code after Read still runs.
            ASSERT_TRUE(v.has_value());
            read(*v);
        },
        &why);
    ASSERT_TRUE(ok) << text << ": " << why;
}

// One number text with the outcome for both integer widths. The value is also compared with the
// 32-bit result when that read fits.
struct IntegerCase {
    const char* text;
    Fit int32Fit;
    Fit int64Fit;
    int64_t value;  // when the 64-bit read fits
};

TEST(JsonReader, IntegerReadsTakeOnlyWholeNumbersThatFit) {
    // The rows step over each limit: 2147483647 fits both widths, 2147483648 only 64 bits,
    // 9223372036854775808 neither. A fraction or exponent makes a number the wrong type even when
    // it is whole, as in 2.0 or 1e2, so 8e70 is WrongType here and not OutOfRange.
    const IntegerCase cases[] = {
        {"0", Fit::Ok, Fit::Ok, 0},
        {"-0", Fit::Ok, Fit::Ok, 0},
        {"2147483647", Fit::Ok, Fit::Ok, 2147483647},
        {"-2147483648", Fit::Ok, Fit::Ok, -2147483648LL},
        {"2147483648", Fit::OutOfRange, Fit::Ok, 2147483648LL},
        {"3000000000", Fit::OutOfRange, Fit::Ok, 3000000000LL},
        {"10000000000", Fit::OutOfRange, Fit::Ok, 10000000000LL},
        {"-9223372036854775808", Fit::OutOfRange, Fit::Ok, std::numeric_limits<int64_t>::min()},
        {"9223372036854775807", Fit::OutOfRange, Fit::Ok, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", Fit::OutOfRange, Fit::OutOfRange, 0},
        {"18446744073709551615", Fit::OutOfRange, Fit::OutOfRange, 0},
        {"18446744073709551616", Fit::OutOfRange, Fit::OutOfRange, 0},
        {"123456789012345678901234567890", Fit::OutOfRange, Fit::OutOfRange, 0},
        {"1.5", Fit::WrongType, Fit::WrongType, 0},
        {"2.0", Fit::WrongType, Fit::WrongType, 0},
        {"1e2", Fit::WrongType, Fit::WrongType, 0},
        {"8e70", Fit::WrongType, Fit::WrongType, 0},
        {"\"7\"", Fit::WrongType, Fit::WrongType, 0},
        {"true", Fit::WrongType, Fit::WrongType, 0},
        {"null", Fit::WrongType, Fit::WrongType, 0},
        {"[1]", Fit::WrongType, Fit::WrongType, 0},
    };
    for (const auto& c : cases) {
        // No row has the value 77, so finding it afterwards proves that nothing was written. Each
        // width parses the text anew through WithValue.
        int32_t small = 77;
        WithValue(c.text, [&](JsonValue& v) { EXPECT_EQ(v.Read(small), c.int32Fit) << c.text; });
        if (c.int32Fit == Fit::Ok)
            EXPECT_EQ(small, c.value) << c.text;
        else
            EXPECT_EQ(small, 77) << c.text << ": a refused read keeps the target";
        int64_t wide = 77;
        WithValue(c.text, [&](JsonValue& v) { EXPECT_EQ(v.Read(wide), c.int64Fit) << c.text; });
        EXPECT_EQ(wide, c.int64Fit == Fit::Ok ? c.value : 77) << c.text;
    }
}

TEST(JsonReader, EnumReadsKeepToTheirRangeAndNumbersOutsideItReportAsWritten) {
    enum class Kind { A, B, C };
    const struct {
        const char* text;
        Fit fit;
    } cases[] = {{"0", Fit::Ok},
                 {"2", Fit::Ok},
                 {"3", Fit::OutOfRange},
                 {"-1", Fit::OutOfRange},
                 {"9223372036854775808", Fit::OutOfRange},
                 {"1.0", Fit::WrongType}};
    for (const auto& c : cases) {
        Kind kind = Kind::B;
        // Both bounds are inclusive: 2 fits and 3 doesn't. A number too large for 64 bits is
        // reported as OutOfRange as well, so callers need no separate case for it.
        WithValue(c.text,
                  [&](JsonValue& v) { EXPECT_EQ(v.ReadEnum(0, 2, kind), c.fit) << c.text; });
    }
    // The space after the digits is deliberate: Token must return the number without it, and with
    // all digits although it exceeds 64 bits.
    WithValue("18446744073709551616 ",
              [](JsonValue& v) { EXPECT_EQ(v.Token(), "18446744073709551616"); });
}

TEST(JsonReader, FloatReadsRefuseNumbersBeyondTheirRange) {
    // Integers too long for 64 bits still read as floating point: 18446744073709551616 is 2 to the
    // 64th and exact in both types. 8e70 lies above the largest float, about 3.4e38, but well
    // within a double, so only the float read refuses it.
    const struct {
        const char* text;
        Fit floatFit;
        Fit doubleFit;
        double value;
    } cases[] = {
        {"1.5", Fit::Ok, Fit::Ok, 1.5},
        {"-120", Fit::Ok, Fit::Ok, -120},
        {"3000000000", Fit::Ok, Fit::Ok, 3e9},
        {"3.4e38", Fit::Ok, Fit::Ok, 3.4e38},
        {"8e70", Fit::OutOfRange, Fit::Ok, 8e70},
        {"18446744073709551616", Fit::Ok, Fit::Ok, 18446744073709551616.0},
        {"1000000000000000000000000000000000000000", Fit::OutOfRange, Fit::Ok, 1e39},
        {"-8e70", Fit::OutOfRange, Fit::Ok, -8e70},
        {"\"1.5\"", Fit::WrongType, Fit::WrongType, 0},
        {"false", Fit::WrongType, Fit::WrongType, 0},
        {"{}", Fit::WrongType, Fit::WrongType, 0},
    };
    for (const auto& c : cases) {
        float f = 7;
        WithValue(c.text, [&](JsonValue& v) { EXPECT_EQ(v.Read(f), c.floatFit) << c.text; });
        // EXPECT_EQ compares exactly, so the expected double is narrowed first; 3.4e38 has no
        // exact float.
        EXPECT_EQ(f, c.floatFit == Fit::Ok ? static_cast<float>(c.value) : 7.0f) << c.text;
        double d = 7;
        WithValue(c.text, [&](JsonValue& v) { EXPECT_EQ(v.Read(d), c.doubleFit) << c.text; });
        EXPECT_EQ(d, c.doubleFit == Fit::Ok ? c.value : 7.0) << c.text;
    }
}

TEST(JsonReader, BrokenTextIsReportedWhereverTheReaderMeetsIt) {
    const char* broken[] = {
        "[1, 2",           //
        "{\"a\": }",       //
        "{\"a\": 1,}",     //
        "{\"a\" 1}",       //
        "{} trailing",     //
        "{}{}",            //
        "5",               // a bare value is no content document
        "\"text\"",        //
        "",                //
        "{\"a\": 1e400}",  // beyond every double
        "{\"a\": tru}",    //
        "{\"a\": \"\\q\"}",
    };
    // A refusal must also give a reason, since `why` is what a caller can show.
    for (const char* text : broken) {
        std::string why;
        EXPECT_FALSE(JsonReader::Check(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    // A value the reader skips is only scanned; Check reads it all.
    const std::string skipped = R"({"unknown": [1 2], "id": "x"})";
    // The array lacks a comma, but Find passes over it on the way to "id" without parsing its
    // elements, so this read succeeds on text that Check refuses below.
    std::string id;
    EXPECT_TRUE(JsonReader::Read(
        skipped, [&](JsonValue& root) { root.Find("id")->Read(id); }, nullptr));
    EXPECT_EQ(id, "x");
    std::string why;
    EXPECT_FALSE(JsonReader::Check(skipped, &why));
}

TEST(JsonReader, ReadCheckedReadsNothingOfTextBrokenWhereTheReaderWouldNotLook) {
    // The broken array stands after "id", where a plain Read that stops at "id" would have no
    // cause to look.
    const std::string skipped = R"({"id": "x", "unknown": [1 2]})";
    bool called = false;
    std::string why;
    EXPECT_FALSE(JsonReader::ReadChecked(
        skipped, [&](JsonValue&) { called = true; }, &why));
    // The callback must not run at all, so a caller never has to undo half-applied values.
    EXPECT_FALSE(called);
    EXPECT_FALSE(why.empty());

    std::string id;
    EXPECT_TRUE(JsonReader::ReadChecked(R"({"unknown": [1, 2], "id": "x"})",
                                        [&](JsonValue& root) { root.Find("id")->Read(id); }, &why))
        << why;
    EXPECT_EQ(id, "x");
}

TEST(JsonReader, CheckRefusesNestingBeyondItsDepthWithoutRecursingFurther) {
    // Far beyond the limit, so a check that took a stack frame per level could run out of stack
    // before it answered.
    const int deep = 100000;
    const std::string text = std::string(deep, '[') + std::string(deep, ']');
    std::string why;
    EXPECT_FALSE(JsonReader::Check(text, &why));
    // The limit is spelled out in this message, so changing it means changing this text too. The
    // next check takes it from kMaxCheckDepth and shows that nesting of exactly that depth passes.
    EXPECT_NE(why.find("nests deeper than 512 levels"), std::string::npos) << why;
    const int fits = JsonValue::kMaxCheckDepth;
    EXPECT_TRUE(JsonReader::Check(std::string(fits, '[') + std::string(fits, ']'), &why)) << why;
}

TEST(JsonReader, FieldsComeInDocumentOrderAndFindLooksAnywhere) {
    std::vector<std::string> keys;
    std::string b, c;
    const char* text = R"({"c": "3", "a": [1, {"x": 1}], "b": "2"})";
    ASSERT_TRUE(JsonReader::Read(
        text,
        [&](JsonValue& root) {
            // Visits the root's own fields only: "x" inside the array isn't reported. The values
            // are left unread, so the iteration has to step over them itself. Keys arrive as views
            // and are copied into strings to be kept.
            root.ForEachField([&](std::string_view key, JsonValue&) { keys.emplace_back(key); });
        },
        nullptr));
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "b"}));
    ASSERT_TRUE(JsonReader::Read(
        text,
        [&](JsonValue& root) {
            // Asks for "b" before "c", which stands earlier in the text, so Find can't be a search
            // that only moves forward.
            root.Find("b")->Read(b);
            root.Find("c")->Read(c);
            EXPECT_FALSE(root.Find("d").has_value());
        },
        nullptr));
    EXPECT_EQ(b, "2");
    EXPECT_EQ(c, "3");
    // Keys with escapes are compared unescaped.
    keys.clear();
    ASSERT_TRUE(JsonReader::Read(R"({"be\u0061tTime": 1, "q\"": 2, "plain": 3})",
                                 [&](JsonValue& root) {
                                     root.ForEachField([&](std::string_view key, JsonValue&) {
                                         keys.emplace_back(key);
                                     });
                                 },
                                 nullptr));
    EXPECT_EQ(keys, (std::vector<std::string>{"beatTime", "q\"", "plain"}));
}

TEST(JsonReader, AReadInsideAnotherReadGetsItsOwnParser) {
    std::string outer, inner;
    ASSERT_TRUE(
        JsonReader::Read(R"({"a": "outer", "b": "{\"c\": \"inner\"}"})",
                         [&](JsonValue& root) {
                             std::string nested;
                             root.Find("b")->Read(nested);
                             // Starts while the outer document is still open. With one shared
                             // parser this would invalidate `root`, and the lookup of "a"
                             // afterwards would fail.
                             ASSERT_TRUE(JsonReader::Read(
                                 nested, [&](JsonValue& r) { r.Find("c")->Read(inner); }, nullptr));
                             root.Find("a")->Read(outer);
                         },
                         nullptr));
    EXPECT_EQ(outer, "outer");
    EXPECT_EQ(inner, "inner");
}

}  // namespace
