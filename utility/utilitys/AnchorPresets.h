#pragma once
#include <cstdint>

namespace QuillbeamGames {

// Anchor boxes of a UI rectangle, as fractions of its parent (see UIRectExtensions). Stored
// values: keep the numbers.
enum class AnchorPresets : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch =
        9,  // no anchors of its own: SetAnchor only moves, GetAnchorPresets never reads it
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
    UnKnown = 17,
};

}  // namespace QuillbeamGames
