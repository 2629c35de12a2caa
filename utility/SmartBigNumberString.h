#pragma once
#include <array>
#include <string>

namespace QuillbeamGames {

// Writes a large number briefly with a unit for its power of 1000: 1234 as "1.23K", 10^15 as
// "1aa". The digits are cut, never rounded: 999999 is "999K".
class SmartBigNumberString {
  public:
    // Index e is the unit of 1000^e: "", "K", "M", "B", "T", then "aa" to "zz" and "AA" to "ZZ".
    static const std::array<std::string, 57> unitArray;

    // 0 gives "0"; a value below 1 is rounded half to even ("0" or "1"); otherwise the value
    // divided by its power of 1000 is written in its shortest round-trip form and cut to 3
    // characters above 100, else 4, and the unit follows. A negative value is written as its
    // magnitude after a "-"; NaN gives "NaN".
    //
    // Throws std::out_of_range for magnitudes of 1000^57 and above (infinity included): no unit
    // exists for them.
    static std::string GetSmartBigNumberString(double value);
    // The float's own single-precision value, taken as a double.
    static std::string GetSmartBigNumberString(float value);
};

}  // namespace QuillbeamGames
