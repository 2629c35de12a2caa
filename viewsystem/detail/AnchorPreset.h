#pragma once
// Private stand-in for the shared rectangle helpers' anchor presets, with only what the margin
// fixer's guess needs: which kind of preset a rectangle's anchors form.

namespace engine {
class RectTransform;
}

namespace ViewSystem::detail {

enum class AnchorPresetKind {
    Point,        // both anchors at one of the nine points (TopLeft .. BottomRight)
    VertStretch,  // stretched vertically, at the left, centre or right
    HorStretch,   // stretched horizontally, at the top, middle or bottom
    StretchAll,
    Other,  // any other anchors (the unknown preset)
};

AnchorPresetKind ClassifyAnchors(const engine::RectTransform& rect);

}  // namespace ViewSystem::detail
