/*
 * Converts between UTF-8 bytes, code points and UTF-16. Both the lossy decoder and CodePoints loop
 * over DecodeOne, which consumes at least one byte per call, so the loops end on any input.
 * DecodeLossy feeds the results to Append to write clean UTF-8, while ToUtf16 builds on
 * CodePoints.
 */
#include "utility/utilitys/Utf8.h"

namespace QuillbeamGames {

namespace {

// Decodes one code point at bytes[i], advancing i past it or past the maximal ill-formed
// subsequence (which yields the replacement character). The ranges of the second byte follow
// the table of well-formed UTF-8 byte sequences.
char32_t DecodeOne(std::span<const uint8_t> bytes, size_t& i) {
    const size_t n = bytes.size();
    // The caller must ensure i is below the size, since the first byte is read unchecked.
    uint8_t b0 = bytes[i++];
    if (b0 < 0x80) return b0;
    int length;
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp;
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so they fall
    // through to the replacement.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would give a
        // surrogate.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return Utf8::kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= n) return Utf8::kReplacement;
        uint8_t b = bytes[i];
        uint8_t low = k == 1 ? lo : 0x80;
        uint8_t high = k == 1 ? hi : 0xBF;
        if (b < low || b > high)
            return Utf8::kReplacement;  // the offending byte starts the next unit
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
        ++i;
    }
    return cp;
}

}  // namespace

void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::DecodeLossy(std::span<const uint8_t> bytes) {
    std::string out;
    // Only a first guess: one ill-formed byte becomes a three-byte U+FFFD, so the output can
    // outgrow it.
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) Append(out, DecodeOne(bytes, i));
    return out;
}

std::string Utf8::DecodeLossy(std::string_view bytes) {
    return DecodeLossy(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::u32string Utf8::CodePoints(std::string_view text) {
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    std::u32string out;
    size_t i = 0;
    while (i < bytes.size()) out.push_back(DecodeOne(bytes, i));
    return out;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t cp : CodePoints(text)) {
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::vector<uint8_t> Utf8::ToBytes(std::string_view text) {
    // Copies the bytes as they are, without checking that they are well-formed.
    return {text.begin(), text.end()};
}

}  // namespace QuillbeamGames
