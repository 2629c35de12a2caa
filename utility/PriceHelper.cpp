/*
 * Multiplies the amount inside a localised price text and puts the result back in the same style.
 * The text is cut into prefix, number and suffix; the number is read from the right into an
 * integer without its decimal mark, multiplied, and given its separators back at the same distance
 * from the right end. For example, "$1,299.99" times 2 becomes "$2,600.00".
 */
#include "utility/PriceHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace QuillbeamGames {

namespace {

bool IsDigit(char c) {
    return std::find(PriceHelper::numbers.begin(), PriceHelper::numbers.end(), c) !=
           PriceHelper::numbers.end();
}

// Splits UTF-8 text into its characters (a malformed byte stands alone).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length. A no-break space is the bytes C2 A0, so
        // it stays one separator instead of two.
        std::size_t len = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
        std::size_t end = std::min(text.size(), i + len);
        for (std::size_t j = i + 1; j < end; ++j) {
            // A byte that is no continuation byte starts the next character, so a broken sequence
            // cannot swallow a digit.
            if ((static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                end = j;
                break;
            }
        }
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// Rounds half to even; refuses what a 64-bit integer cannot hold.
int64_t RoundToInt64(float value) {
    float r = std::nearbyint(value);
    // The upper bound is 2^63 itself, one more than the largest int64_t, so it is refused, while
    // -2^63 still fits. The finite check also catches NaN.
    if (!std::isfinite(r) || r >= 9.2233720368547758e18f || r < -9.2233720368547758e18f) {
        throw std::out_of_range("price amount out of range");
    }
    return static_cast<int64_t>(r);
}

}  // namespace

std::string PriceHelper::GetTimesStringResultByPriceText(const std::string& originalPrice,
                                                         float times) {
    if (originalPrice.empty()) return originalPrice;
    std::size_t first = std::string::npos;
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < originalPrice.size(); ++i) {
        if (IsDigit(originalPrice[i])) {
            if (first == std::string::npos) first = i;
            last = i;
        }
    }
    if (first == std::string::npos) return originalPrice;  // no amount to multiply

    // Whatever lies between the first and last digit counts as part of the number; the rest is
    // kept untouched.
    const std::string prefix = originalPrice.substr(0, first);
    const std::string suffix = originalPrice.substr(last + 1);
    const std::vector<std::string> part = Characters(originalPrice.substr(first, last - first + 1));

    // Read from the right: digit k is worth digit * 10^k; separators remember their position
    // from the right end, counted in characters, separators included.
    int64_t amount = 0;
    int digitIndex = 0;
    std::vector<std::pair<std::size_t, std::string>> separators;
    for (std::size_t pos = 0; pos < part.size(); ++pos) {
        const std::string& c = part[part.size() - 1 - pos];
        if (c.size() == 1 && IsDigit(c[0])) {
            const int digit = c[0] - '0';
            // Besides saving work, this avoids 0 times infinity: from about the 40th place the
            // power overflows a float, and the NaN would be refused as out of range.
            if (digit != 0) {  // a zero adds nothing, however far left it stands
                float worth =
                    static_cast<float>(digit) * std::pow(10.0f, static_cast<float>(digitIndex));
                int64_t add = RoundToInt64(worth);
                if (add > INT64_MAX - amount) throw std::out_of_range("price amount out of range");
                amount += add;
            }
            ++digitIndex;
        } else {
            separators.emplace_back(pos, c);
        }
    }

    // Rounds a price ending in 9 up before multiplying: "4.99" is read as 499, becomes 500, and
    // times 3 gives "15.00" rather than "14.97".
    if (amount % 10 == 9) amount += 1;
    const int64_t result = RoundToInt64(static_cast<float>(amount) * times);

    // Build right to left, then turn it around.
    std::vector<std::string> reversed;
    const std::string digits = std::to_string(result);
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) reversed.emplace_back(1, *it);
    // The positions rise and count earlier separators, so each insertion lands correctly in the
    // list as it has grown. No new separators are made: "999.99" times 10 gives "10000.00".
    for (const auto& [pos, sep] : separators) {
        // A result that is too short has no place for the mark: "1.000" times 0.05 leaves two
        // digits, but the mark belongs at position 3.
        if (pos > reversed.size()) {
            throw std::out_of_range("price separator position " + std::to_string(pos) +
                                    " beyond the new number");
        }
        reversed.insert(reversed.begin() + static_cast<std::ptrdiff_t>(pos), sep);
    }
    std::string number;
    // Whole characters are turned around, not bytes, so a separator of several bytes stays intact.
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) number += *it;
    return prefix + number + suffix;
}

}  // namespace QuillbeamGames
