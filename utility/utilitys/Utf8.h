#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QuillbeamGames {

// UTF-8 helpers shared by the text conversions. Text is held as UTF-8 in std::string throughout.
class Utf8 {
  public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // Decodes bytes as UTF-8 into well-formed UTF-8: each maximal ill-formed subsequence
    // (stray continuation bytes, truncated sequences, overlong forms, surrogates, values above
    // U+10FFFF) becomes one U+FFFD. A leading byte-order mark is kept as U+FEFF. Never throws.
    static std::string DecodeLossy(std::span<const uint8_t> bytes);
    static std::string DecodeLossy(std::string_view bytes);

    // The code points of the text, decoded lossily as above.
    static std::u32string CodePoints(std::string_view text);
    // The UTF-16 code units of the text, decoded lossily as above.
    static std::u16string ToUtf16(std::string_view text);

    // Appends the UTF-8 form of a code point (surrogates and values above U+10FFFF as U+FFFD).
    static void Append(std::string& out, char32_t codePoint);

    static std::vector<uint8_t> ToBytes(std::string_view text);
};

}  // namespace QuillbeamGames
