/*
 * Maps values linearly between ranges and shortens counts to text. Every Remap overload builds its
 * result from RemapOne, one call per component, so a change to that formula reaches them all.
 * Nothing here keeps state.
 */
#include "utility/utilitys/MathUtility.h"

#include <cmath>
#include <cstdio>

namespace QuillbeamGames {

namespace {
// The result is not clamped: 15 mapped from 0..10 to 0..100 gives 150. Reversed ranges work too,
// because only differences are used.
float RemapOne(float input, float fromMin, float fromMax, float toMin, float toMax) {
    return toMin + (input - fromMin) * (toMax - toMin) / (fromMax - fromMin);
}
}  // namespace

float MathUtility::Remap(float input, float fromMin, float fromMax, float toMin, float toMax) {
    return RemapOne(input, fromMin, fromMax, toMin, toMax);
}

engine::Vector2 MathUtility::Remap(float input, float fromMin, float fromMax,
                                   const engine::Vector2& toMin, const engine::Vector2& toMax) {
    return {RemapOne(input, fromMin, fromMax, toMin.x, toMax.x),
            RemapOne(input, fromMin, fromMax, toMin.y, toMax.y)};
}

engine::Vector3 MathUtility::Remap(float input, float fromMin, float fromMax,
                                   const engine::Vector3& toMin, const engine::Vector3& toMax) {
    return {RemapOne(input, fromMin, fromMax, toMin.x, toMax.x),
            RemapOne(input, fromMin, fromMax, toMin.y, toMax.y),
            RemapOne(input, fromMin, fromMax, toMin.z, toMax.z)};
}

engine::Vector2 MathUtility::Remap(const engine::Vector2& input, const engine::Vector2& fromMin,
                                   const engine::Vector2& fromMax, const engine::Vector2& toMin,
                                   const engine::Vector2& toMax) {
    return {RemapOne(input.x, fromMin.x, fromMax.x, toMin.x, toMax.x),
            RemapOne(input.y, fromMin.y, fromMax.y, toMin.y, toMax.y)};
}

engine::Vector3 MathUtility::Remap(const engine::Vector3& input, const engine::Vector3& fromMin,
                                   const engine::Vector3& fromMax, const engine::Vector3& toMin,
                                   const engine::Vector3& toMax) {
    return {RemapOne(input.x, fromMin.x, fromMax.x, toMin.x, toMax.x),
            RemapOne(input.y, fromMin.y, fromMax.y, toMin.y, toMax.y),
            RemapOne(input.z, fromMin.z, fromMax.z, toMin.z, toMax.z)};
}

std::string MathUtility::NumberFormat(int64_t num) {
    // Negative counts also leave here, whatever their size: -5000 stays "-5000".
    if (num < 1000) return std::to_string(num);
    const char* suffix = "k";
    double divisor = 1000.0;
    // The largest unit is tested first, since a count of a thousand millions would also pass the
    // test for millions.
    if (num >= 1000000000) {
        suffix = "b";
        divisor = 1000000000.0;
    } else if (num >= 1000000) {
        suffix = "m";
        divisor = 1000000.0;
    }
    // Truncate to two decimals in double precision.
    double v = std::floor(static_cast<double>(num) / divisor * 100.0) / 100.0;
    // Two decimals with a point and no group separators: a separator turned into a point would
    // make 1234 thousand millions read "1.234.56b".
    char buffer[64];
    // The value is already cut to two decimals, so printing does not round it up to the next unit:
    // 999999 gives "999.99k", not "1000k".
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    // Zeros go before the point: "2.00" becomes "2." and then "2". The point stops the first loop,
    // so the zeros of "1000.00" before it survive.
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text + suffix;
}

}  // namespace QuillbeamGames
