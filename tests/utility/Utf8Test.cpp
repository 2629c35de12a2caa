/*
 * Checks UTF-8 decoding, conversion and appending against byte strings written out as hex escapes.
 * Lossy decoding must return well-formed input unchanged and turn ill-formed bytes into U+FFFD, so
 * the tables pair raw input with the exact number of replacements. The conversion test then goes
 * on to code points, UTF-16 units and appended characters. No engine or shared state is involved.
 */
#include <gtest/gtest.h>

#include "utility/utilitys/Utf8.h"

using QuillbeamGames::Utf8;

namespace {
// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";
}

TEST(Utf8DecodeLossy, KeepsWellFormedTextIncludingAByteOrderMark) {
    const std::string samples[] = {"",
                                   "plain ascii",
                                   "caf\xC3\xA9",
                                   "\xE4\xB8\xAD\xE6\x96\x87",
                                   "\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E",
                                   "\xEF\xBB\xBF{\"a\":1}"};
    for (const std::string& s : samples) EXPECT_EQ(Utf8::DecodeLossy(s), s);
}

TEST(Utf8DecodeLossy, ReplacesEachMaximalIllFormedSubsequenceWithOneReplacementCharacter) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // The count of replacements depends on how far a sequence was still valid. E2 82 is a correct
    // start of a three-byte form, so both bytes share one replacement. E0 must be followed by A0
    // to BF, so in E0 80 80 the lead fails alone and both 80 bytes are strays, giving three.
    // Literals are split before A and b because a hex escape would otherwise swallow those letters
    // as digits.
    const Case cases[] = {
        {"\x80", kFffd},         // stray continuation byte
        {"a\xC3", "a" + kFffd},  // truncated at the end
        {"\xE2\x82", kFffd},     // truncated three-byte form: one replacement
        {"\xE2\x82"
         "A",
         kFffd + "A"},                                        // interrupted: the next byte is kept
        {"\xC0\xAF", kFffd + kFffd},                          // overlong lead, then a stray byte
        {"\xE0\x80\x80", kFffd + kFffd + kFffd},              // overlong three-byte form
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},              // encoded surrogate
        {"\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},  // above U+10FFFF
        {"\xFF"
         "b",
         kFffd + "b"},            // never valid
        {"\xF0\x9F\x98", kFffd},  // truncated four-byte form
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::DecodeLossy(c.input), c.expected) << testing::PrintToString(c.input);
}

TEST(Utf8, ConvertsToCodePointsAndUtf16Units) {
    EXPECT_EQ(Utf8::CodePoints("a\xC3\xA9\xF0\x9F\x98\x80"), std::u32string(U"a\u00E9\U0001F600"));
    // U+1F600 less 0x10000 is 0xF600, which splits into D800 + 0x3D and DC00 + 0x200.
    EXPECT_EQ(Utf8::ToUtf16("a\xF0\x9F\x98\x80"), std::u16string(u"a\xD83D\xDE00"));
    std::string out;
    Utf8::Append(out, U'\U0001D11E');
    // A lone surrogate has no UTF-8 form, so Append writes the replacement character instead.
    Utf8::Append(out, static_cast<char32_t>(0xD800));
    EXPECT_EQ(out, "\xF0\x9D\x84\x9E" + kFffd);
}
