#pragma once
#include <array>
#include <string>

namespace QuillbeamGames {

// Multiplies the amount inside a localised price text ("$4.99", "NT$1,490", "5 USD") by a factor,
// keeping its currency signs and separators where they stood. Texts are UTF-8; a separator may
// be any character, each kept as a whole.
class PriceHelper {
  public:
    // The characters that count as digits: ASCII 0 to 9 only.
    static constexpr std::array<char, 10> numbers = {'0', '1', '2', '3', '4',
                                                     '5', '6', '7', '8', '9'};

    // The amount is read from the digits between the first and the last digit of the text,
    // ignoring the separators among them; an amount ending in 9 is first raised by one (4.99 is
    // taken as 5.00), then multiplied by `times` in single precision and rounded half to even.
    // The separators keep their distance from the right end of the number. An empty text, or a
    // text without a digit, is returned as it is.
    //
    // Throws std::out_of_range when the new number is too short to take a separator at its
    // remembered place (a thousands separator with a small factor), and when the amount or the
    // product does not fit a 64-bit integer (including a factor that is not finite).
    static std::string GetTimesStringResultByPriceText(const std::string& originalPrice,
                                                       float times);
};

}  // namespace QuillbeamGames
