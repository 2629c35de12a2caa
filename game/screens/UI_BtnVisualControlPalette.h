#pragma once
#include "engine/DataAsset.h"
#include "engine/Vector.h"

namespace Game {

// The colours of a button look by state: gradient colours 1 and 2 and the shadow colour. The
// highlighted and selected colours are the normal ones plus addHighlightedColor, the pressed
// ones plus addPressedColor, channel by channel (alpha included).
class UI_BtnVisualControlPalette : public engine::DataAsset {
  public:
    UI_BtnVisualControlPalette() = default;

    engine::Color highlightedColorV1() const { return normalColorV1 + addHighlightedColor; }
    engine::Color highlightedColorV2() const { return normalColorV2 + addHighlightedColor; }
    engine::Color shadowHighlightedColor() const { return shadowNormalColor + addHighlightedColor; }
    engine::Color pressedColorV1() const { return normalColorV1 + addPressedColor; }
    engine::Color pressedColorV2() const { return normalColorV2 + addPressedColor; }
    engine::Color shadowPressedColor() const { return shadowNormalColor + addPressedColor; }
    engine::Color selectedColorV1() const { return highlightedColorV1(); }
    engine::Color selectedColorV2() const { return highlightedColorV2(); }
    engine::Color shadowSelectedColor() const { return shadowHighlightedColor(); }

    engine::Color normalColorV1 = engine::Color::White();
    engine::Color normalColorV2 = engine::Color::White();
    engine::Color disabledColorV1 = engine::Color::White();
    engine::Color disabledColorV2 = engine::Color::White();
    engine::Color shadowNormalColor = engine::Color::White();
    engine::Color shadowDisabledColor = engine::Color::White();
    engine::Color addHighlightedColor{0.05f, 0.05f, 0.05f, 0.0f};
    engine::Color addPressedColor{0.1f, 0.1f, 0.1f, 0.0f};
};

}  // namespace Game
