/*
 * Translates anchor and pivot presets to normalized coordinates and back for a RectTransform.
 * AnchorsOf holds the one table of anchor pairs: SetAnchor reads it forwards, and GetAnchorPresets
 * searches it in reverse by comparing the rectangle's anchors with each entry. A preset without an
 * entry yields an empty optional, which the setters take as "leave this property alone". The class
 * keeps no state of its own.
 */
#include "utility/utilitys/UIRectExtensions.h"

#include "engine/ui/RectTransform.h"

namespace QuillbeamGames {

namespace {

using engine::Vector2;

// The engine's vector equality: squared distance below 1e-10 in single precision.
bool Same(const Vector2& a, const Vector2& b) {
    // Comparing squares avoids a square root; the limit matches a distance of about 0.00001. So
    // 0.5 and 0.500001 on one axis are equal (square 1e-12), while 0.5 and 0.5001 are not (square
    // 1e-8).
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}

}  // namespace

std::optional<UIRectExtensions::Anchors> UIRectExtensions::AnchorsOf(AnchorPresets preset) {
    switch (preset) {
        case AnchorPresets::TopLeft:
            // Pairs are {min, max}. Equal points pin the rectangle to one spot, while points that
            // differ on an axis stretch it along that axis.
            return Anchors{{0, 1}, {0, 1}};
        case AnchorPresets::TopCenter:
            return Anchors{{0.5f, 1}, {0.5f, 1}};
        case AnchorPresets::TopRight:
            return Anchors{{1, 1}, {1, 1}};
        case AnchorPresets::MiddleLeft:
            return Anchors{{0, 0.5f}, {0, 0.5f}};
        case AnchorPresets::MiddleCenter:
            return Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}};
        case AnchorPresets::MiddleRight:
            return Anchors{{1, 0.5f}, {1, 0.5f}};
        case AnchorPresets::BottomLeft:
            return Anchors{{0, 0}, {0, 0}};
        case AnchorPresets::BottonCenter:
            return Anchors{{0.5f, 0}, {0.5f, 0}};
        case AnchorPresets::BottomRight:
            return Anchors{{1, 0}, {1, 0}};
        case AnchorPresets::VertStretchLeft:
            return Anchors{{0, 0}, {0, 1}};
        case AnchorPresets::VertStretchRight:
            return Anchors{{1, 0}, {1, 1}};
        case AnchorPresets::VertStretchCenter:
            return Anchors{{0.5f, 0}, {0.5f, 1}};
        case AnchorPresets::HorStretchTop:
            return Anchors{{0, 1}, {1, 1}};
        case AnchorPresets::HorStretchMiddle:
            return Anchors{{0, 0.5f}, {1, 0.5f}};
        case AnchorPresets::HorStretchBottom:
            return Anchors{{0, 0}, {1, 0}};
        case AnchorPresets::StretchAll:
            return Anchors{{0, 0}, {1, 1}};
        default:
            return std::nullopt;
    }
}

std::optional<engine::Vector2> UIRectExtensions::PivotOf(PivotPresets preset) {
    switch (preset) {
        case PivotPresets::TopLeft:
            return Vector2{0, 1};
        case PivotPresets::TopCenter:
            return Vector2{0.5f, 1};
        case PivotPresets::TopRight:
            return Vector2{1, 1};
        case PivotPresets::MiddleLeft:
            return Vector2{0, 0.5f};
        case PivotPresets::MiddleCenter:
            return Vector2{0.5f, 0.5f};
        case PivotPresets::MiddleRight:
            return Vector2{1, 0.5f};
        case PivotPresets::BottomLeft:
            return Vector2{0, 0};
        case PivotPresets::BottomCenter:
            return Vector2{0.5f, 0};
        case PivotPresets::BottomRight:
            return Vector2{1, 0};
        default:
            return std::nullopt;
    }
}

AnchorPresets UIRectExtensions::GetAnchorPresets(const engine::RectTransform& source) {
    // UnKnown is the end of the search, so a preset can be recognized only if its value lies below
    // it. The table's pairs differ by at least 0.5 on some axis, so no two can match the same
    // rectangle and the search order doesn't affect the result.
    for (int v = 0; v < static_cast<int>(AnchorPresets::UnKnown); ++v) {
        auto anchors = AnchorsOf(static_cast<AnchorPresets>(v));
        if (anchors && Same(source.anchorMin(), anchors->min) &&
            Same(source.anchorMax(), anchors->max)) {
            return static_cast<AnchorPresets>(v);
        }
    }
    return AnchorPresets::UnKnown;
}

void UIRectExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX,
                                 int offsetY) {
    // The offset is added to the current position, not assigned, so repeated calls with the same
    // offset add up.
    source.SetAnchoredPosition(source.anchoredPosition() +
                               Vector2{static_cast<float>(offsetX), static_cast<float>(offsetY)});
    if (auto anchors = AnchorsOf(allign)) {
        source.SetAnchorMin(anchors->min);
        source.SetAnchorMax(anchors->max);
    }
}

void UIRectExtensions::SetPivot(engine::RectTransform& source, PivotPresets preset) {
    // Unlike SetAnchor, this makes no change to the anchored position itself.
    if (auto pivot = PivotOf(preset)) source.SetPivot(*pivot);
}

}  // namespace QuillbeamGames
