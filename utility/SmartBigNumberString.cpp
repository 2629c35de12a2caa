/*
 * Turns a number into a short text with a unit. The unit table is built once during static
 * initialisation, so another static initialiser must not call these functions before it has run.
 * The float overload widens its value and goes through the double one.
 */
#include "utility/SmartBigNumberString.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace QuillbeamGames {

namespace {

std::array<std::string, 57> MakeUnits() {
    // After the five named units, "aa" to "zz" fill indexes 5 to 30 and "AA" to "ZZ" 31 to 56,
    // which makes 57.
    std::array<std::string, 57> units{"", "K", "M", "B", "T"};
    for (int i = 0; i < 26; ++i) {
        units[5 + i] = std::string(2, static_cast<char>('a' + i));
        units[31 + i] = std::string(2, static_cast<char>('A' + i));
    }
    return units;
}

// The shortest text that reads back as the same double.
std::string RoundTrip(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const std::array<std::string, 57> SmartBigNumberString::unitArray = MakeUnits();

std::string SmartBigNumberString::GetSmartBigNumberString(double value) {
    if (value == 0) return "0";
    // NaN must leave here: it passes every range check below, and casting it to int would be
    // undefined.
    if (std::isnan(value)) return "NaN";
    if (value < 0) {
        std::string text(1, '-');
        text += GetSmartBigNumberString(-value);
        return text;
    }
    if (std::isinf(value)) throw std::out_of_range("no unit for an infinite value");

    const double e = std::floor(std::log(value) / std::log(1000.0));
    if (e < 0) return RoundTrip(std::nearbyint(value));
    if (e >= static_cast<double>(unitArray.size()))
        throw std::out_of_range("no unit for a value this large");

    const int exponent = static_cast<int>(e);
    const double q = value / std::pow(1000.0, exponent);
    std::string text = RoundTrip(q);
    // 1234 gives q 1.234, cut to "1.23"; 999999 gives 999.999, cut to "999".
    const std::size_t keep = q * 0.01 > 1 ? 3 : 4;
    if (text.size() > keep) text.resize(keep);
    return text + unitArray.at(static_cast<std::size_t>(exponent));
}

std::string SmartBigNumberString::GetSmartBigNumberString(float value) {
    return GetSmartBigNumberString(static_cast<double>(value));
}

}  // namespace QuillbeamGames
