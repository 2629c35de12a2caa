#pragma once

namespace engine {

// Vertical measures of a font at one pixel size, in pixels: the ascender is above the baseline,
// the descender below it (a negative number); lineHeight is the baseline-to-baseline distance.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

}  // namespace engine
