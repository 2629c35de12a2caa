#pragma once
#include "engine/DataAsset.h"
#include "engine/Vector.h"

namespace engine {
class Image;
class Shadow;
}  // namespace engine

namespace QuillbeamGames {

class Gradient;

// The colours of a button: its normal and disabled states, plus amounts added to the normal
// colours for the highlighted, pressed and selected states (per channel, alpha included, not
// clamped; a vertex colour is clamped only when it is written).
class SelectablePalette : public engine::DataAsset {
  public:
    // The colours of one state.
    struct PaletteSet {
        engine::Color shadowColor;
        engine::Color color1;
        engine::Color color2;
    };

    SelectablePalette() = default;

    engine::Color highlightedColorV1() const { return normalColorV1 + addHighlightedColor; }
    engine::Color highlightedColorV2() const { return normalColorV2 + addHighlightedColor; }
    engine::Color pressedColorV1() const { return normalColorV1 + addPressedColor; }
    engine::Color pressedColorV2() const { return normalColorV2 + addPressedColor; }
    engine::Color selectedColorV1() const { return normalColorV1 + addHighlightedColor; }
    engine::Color selectedColorV2() const { return normalColorV2 + addHighlightedColor; }
    engine::Color shadowHighlightedColor() const { return shadowNormalColor + addHighlightedColor; }
    engine::Color shadowPressedColor() const { return shadowNormalColor + addPressedColor; }
    engine::Color shadowSelectedColor() const { return shadowNormalColor + addHighlightedColor; }

    PaletteSet GetNormalColor() const { return {shadowNormalColor, normalColorV1, normalColorV2}; }
    PaletteSet GetHighlightedColor() const {
        return {shadowHighlightedColor(), highlightedColorV1(), highlightedColorV2()};
    }
    PaletteSet GetPressedColor() const {
        return {shadowPressedColor(), pressedColorV1(), pressedColorV2()};
    }
    PaletteSet GetSelectedColor() const {
        return {shadowSelectedColor(), selectedColorV1(), selectedColorV2()};
    }
    PaletteSet GetDisabledColor() const {
        return {shadowDisabledColor, disabledColorV1, disabledColorV2};
    }

    // Applies a set to whichever targets are present, each only when its colour differs (engine
    // colour equality), so unchanged colours ask for no rebuild: the shadow image's colour and the
    // shadow effect's colour take shadowColor, the gradient's Vertex1 and Vertex2 take color1 and
    // color2.
    void ChangeColor(const PaletteSet& paletteSet, engine::Image* shadowImage,
                     engine::Shadow* shadowComponent, Gradient* mainGradientComponent) const;

    // Engine colour equality: the sum of the squared channel differences is below 1e-10.
    static bool SameColor(const engine::Color& a, const engine::Color& b);

    engine::Color addHighlightedColor{0.05f, 0.05f, 0.05f, 0.0f};
    engine::Color addPressedColor{0.1f, 0.1f, 0.1f, 0.0f};
    engine::Color normalColorV1{0, 0, 0, 0};
    engine::Color normalColorV2{0, 0, 0, 0};
    engine::Color disabledColorV1{0, 0, 0, 0};
    engine::Color disabledColorV2{0, 0, 0, 0};
    engine::Color shadowNormalColor{0, 0, 0, 0};
    engine::Color shadowDisabledColor{0, 0, 0, 0};
};

}  // namespace QuillbeamGames
