/*
 * Provides time stamps, type lookup by name, and Base64 and byte conversions of text. The time
 * stamp functions work in shifted UTC+8 seconds, so a stamp turned back into a DateTime needs no
 * further offset. Base64Encode works on raw bytes, but Base64Decode passes its result through the
 * lossy UTF-8 decoder, so binary data that isn't valid UTF-8 does not survive a round trip. No
 * function here keeps state between calls.
 */
#include "utility/utilitys/Utility.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/TypeRegistry.h"
#include "engine/WallClock.h"
#include "utility/utilitys/Utf8.h"

namespace QuillbeamGames {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet. It gives -1 for anything else, including '=', which is how padding in the
// middle of the text gets rejected.
int DecodeDigit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSkippedWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

int32_t Utility::GetTimeStamp() {
    // The division is done in double to keep the fraction for rounding: 1500 ms gives 28801.5 and
    // rounds to 28802, and 2500 ms gives 28802.5, which also rounds to 28802.
    const double seconds = static_cast<double>(engine::WallClock::NowUnixMillis()) / 1000.0 +
                           static_cast<double>(kUtcOffsetSeconds);
    // The default floating-point rounding mode rounds halves to even.
    const double rounded = std::nearbyint(seconds);
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined behaviour.
    if (rounded > static_cast<double>(std::numeric_limits<int32_t>::max()) ||
        rounded < static_cast<double>(std::numeric_limits<int32_t>::min())) {
        throw std::overflow_error(
            "GetTimeStamp: the time stamp is outside the 32-bit range (after 2038-01-19)");
    }
    return static_cast<int32_t>(rounded);
}

engine::DateTime Utility::GetDateTimeFromTimeStamp(int64_t timestamp) {
    return engine::DateTime::FromUnixSeconds(timestamp);
}

const engine::TypeInfo* Utility::GetType(const std::string& TypeName) {
    return GetType(TypeName, engine::TypeRegistry::Global());
}

const engine::TypeInfo* Utility::GetType(const std::string& TypeName,
                                         const engine::TypeRegistry& registry) {
    // The short names are decided before any lookup by name, so a type registered under the name
    // "int" is not consulted here.
    if (TypeName == "int") return registry.Find<int32_t>();
    if (TypeName == "float") return registry.Find<float>();
    if (TypeName == "string") return registry.Find<std::string>();
    if (TypeName == "double") return registry.Find<double>();
    if (TypeName == "bool") return registry.Find<bool>();
    if (TypeName.empty()) return nullptr;
    // The whole string is tried first, so a name registered with a comma in it wins over the split
    // below.
    if (const auto* type = registry.FindByName(TypeName)) return type;
    const size_t comma = TypeName.find(',');
    if (comma == std::string::npos) return nullptr;
    // "Full.Name, Module": the full name, without the spaces around it.
    const size_t first = TypeName.find_first_not_of(' ');
    // For "Game.Item , Core" the comma is at 10 and the search backwards from 9 stops at 8, giving
    // "Game.Item". A comma at 0 is handled apart because comma - 1 would wrap around.
    const size_t last = TypeName.find_last_not_of(' ', comma == 0 ? 0 : comma - 1);
    // Rejects a name that is empty or only spaces before the comma.
    if (first >= comma || last == std::string::npos || last < first) return nullptr;
    return registry.FindByName(TypeName.substr(first, last - first + 1));
}

std::string Utility::Base64Encode(std::string_view source) {
    std::string out;
    // Each started group of three bytes makes four characters: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((source.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= source.size(); i += 3) {
        // Three bytes are packed into 24 bits and cut into four 6-bit indices: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46 and so "TWFu". The casts to uint8_t keep a negative char from
        // spilling set bits into its neighbours.
        uint32_t v = static_cast<uint8_t>(source[i]) << 16 |
                     static_cast<uint8_t>(source[i + 1]) << 8 | static_cast<uint8_t>(source[i + 2]);
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const size_t rest = source.size() - i;
    if (rest == 1) {
        // One byte fills two digits, the second padded with zero bits: "M" gives 19, 16 and so
        // "TQ==".
        uint32_t v = static_cast<uint8_t>(source[i]) << 16;
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out += "==";
    } else if (rest == 2) {
        uint32_t v = static_cast<uint8_t>(source[i]) << 16 | static_cast<uint8_t>(source[i + 1])
                                                                 << 8;
        out.push_back(kAlphabet[v >> 18 & 63]);
        out.push_back(kAlphabet[v >> 12 & 63]);
        out.push_back(kAlphabet[v >> 6 & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Utility::Base64Decode(std::string_view base64Str) {
    std::string digits;
    digits.reserve(base64Str.size());
    for (char c : base64Str) {
        if (!IsSkippedWhitespace(c)) digits.push_back(c);
    }
    // Whitespace is already gone, so only digits and padding count. Empty input passes and decodes
    // to an empty string.
    if (digits.size() % 4 != 0) {
        throw std::invalid_argument("Base64Decode: the length is not a multiple of 4");
    }
    size_t padding = 0;
    while (padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) throw std::invalid_argument("Base64Decode: more than two padding characters");

    std::string bytes;
    bytes.reserve(digits.size() / 4 * 3);
    const size_t end = digits.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < end; ++i) {
        int d = DecodeDigit(digits[i]);
        if (d < 0) {
            // The reported position counts characters after whitespace was removed, not positions
            // in the caller's string.
            throw std::invalid_argument(std::string("Base64Decode: invalid character '") +
                                        digits[i] + "' at " + std::to_string(i));
        }
        // Old bits are never cleared; they shift out at the top, and the mask below picks only the
        // current byte. For "TQ==" the two digits make 0x4D0 with 12 bits, so shifting right by 4
        // gives 0x4D, "M", and the last 4 bits are dropped.
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return Utf8::DecodeLossy(bytes);
}

std::string Utility::BytesToString(std::span<const uint8_t> bytes) {
    return Utf8::DecodeLossy(bytes);
}

std::vector<uint8_t> Utility::StringToBytes(std::string_view source) {
    return Utf8::ToBytes(source);
}

}  // namespace QuillbeamGames
