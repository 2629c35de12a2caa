#pragma once
#include <optional>

#include "engine/Vector.h"
#include "utility/utilitys/AnchorPresets.h"
#include "utility/utilitys/PivotPresets.h"

namespace engine {
class RectTransform;
}

namespace QuillbeamGames {

// Anchor and pivot presets of UI rectangles.
class UIRectExtensions {
  public:
    struct Anchors {
        engine::Vector2 min;
        engine::Vector2 max;
    };

    // The preset whose anchor minimum and maximum both equal the rectangle's (two points are
    // equal when the sum of their squared differences is below 1e-10); UnKnown when none does.
    // Anchors (0, 0) to (1, 0) read as HorStretchBottom, never BottomStretch.
    static AnchorPresets GetAnchorPresets(const engine::RectTransform& source);
    // Moves the anchored position by (offsetX, offsetY) for every preset, then sets the anchor
    // minimum and maximum of the preset; BottomStretch, UnKnown and unknown values keep the
    // anchors.
    static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0,
                          int offsetY = 0);
    // Sets the preset's pivot; an unknown value changes nothing.
    static void SetPivot(engine::RectTransform& source, PivotPresets preset);

    // The anchors of a preset, none for BottomStretch, UnKnown and unknown values.
    static std::optional<Anchors> AnchorsOf(AnchorPresets preset);
    static std::optional<engine::Vector2> PivotOf(PivotPresets preset);
};

}  // namespace QuillbeamGames
