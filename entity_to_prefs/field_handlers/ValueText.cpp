/*
 * Converts bools, numbers and separated lists to and from text without using the device's locale
 * for numbers. Parsers trim blanks, must consume the whole remaining text and return nothing on
 * failure instead of throwing. The vector parser builds on the others: it checks the prefix,
 * splits the rest and parses each part as a float.
 */
#include "entity_to_prefs/field_handlers/ValueText.h"

#include <cctype>
#include <charconv>

namespace EntityToPrefs::ValueText {

namespace {

std::string_view Trim(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values, which bytes
    // above 127 can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts no leading "+", so it is removed here. The check for a following "-"
    // keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "2147483648" fails as out of range for 32 bits, while "12a" parses as
    // 12 but stops before the end.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

const char* FormatBool(bool value) {
    return value ? "True" : "False";
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseNumber<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::string FormatFloat(float value) {
    // The shortest form of a float fits well within 32 characters, so the fallback below is not
    // expected to run.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

// Gives one part more than there are separators: "1;;2" yields "1", "" and "2", and "3;" yields
// "3" and "".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::vector<float>> ParseFloats(std::string_view text, std::string_view prefix,
                                              size_t count) {
    if (!StartsWith(text, prefix)) return std::nullopt;
    auto parts = Split(text.substr(prefix.size()));
    // Only too few parts are rejected; parts beyond the count are ignored, even if they are not
    // numbers.
    if (parts.size() < count) return std::nullopt;
    std::vector<float> values;
    for (size_t i = 0; i < count; ++i) {
        auto v = ParseFloat(parts[i]);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace EntityToPrefs::ValueText
