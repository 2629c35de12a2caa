#include "utility/utilitys/FloatExtension.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace QuillbeamGames {

float FloatExtension::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

int FloatExtension::FloorToInt(float value) {
    if (!std::isfinite(value))
        throw std::overflow_error("FloorToInt: value is not a finite number");
    // The decimal reading of the float at 7 significant digits. A decimal text with at most 7
    // digits reads back as a double on the right side of every integer, so floor is exact.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    double floored = std::floor(std::strtod(buffer, nullptr));
    if (floored < static_cast<double>(INT_MIN) || floored > static_cast<double>(INT_MAX)) {
        throw std::overflow_error("FloorToInt: " + std::string(buffer) +
                                  " is outside the int range");
    }
    return static_cast<int>(floored);
}

}  // namespace QuillbeamGames
