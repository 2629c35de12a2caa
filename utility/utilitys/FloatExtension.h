#pragma once

namespace QuillbeamGames {

class FloatExtension {
  public:
    // (value - from1) / (to1 - from1) * (to2 - from2) + from2, in that order.
    static float Remap(float value, float from1, float to1, float from2, float to2);

    // The float rounded to 7 significant decimal digits, then floored: 2.5 -> 2, -2.5 -> -3, and a
    // float just below 3 that reads 3.000000 at 7 digits -> 3. Throws std::overflow_error for
    // values outside the int range and for infinities and NaN.
    static int FloorToInt(float value);
};

}  // namespace QuillbeamGames
