/*
 * Sorts a rectangle's anchors into a preset kind by testing each axis on its own, then pairing the
 * results.
 */
#include "viewsystem/detail/AnchorPreset.h"

#include "engine/ui/RectTransform.h"

namespace ViewSystem::detail {

namespace {
// Exact comparison works because 0, 0.5 and 1 have exact float forms; 0.25 is no point.
bool IsPoint(float a) {
    return a == 0.0f || a == 0.5f || a == 1.0f;
}
}  // namespace

AnchorPresetKind ClassifyAnchors(const engine::RectTransform& rect) {
    const auto mn = rect.anchorMin();
    const auto mx = rect.anchorMax();
    const bool stretchX = mn.x == 0.0f && mx.x == 1.0f;
    const bool stretchY = mn.y == 0.0f && mx.y == 1.0f;
    const bool pointX = mn.x == mx.x && IsPoint(mn.x);
    const bool pointY = mn.y == mx.y && IsPoint(mn.y);
    // Anchors (0.5, 0) to (0.5, 1) give stretchY and pointX: VertStretch.
    if (stretchX && stretchY) return AnchorPresetKind::StretchAll;
    if (stretchY && pointX) return AnchorPresetKind::VertStretch;
    if (stretchX && pointY) return AnchorPresetKind::HorStretch;
    if (pointX && pointY) return AnchorPresetKind::Point;
    return AnchorPresetKind::Other;
}

}  // namespace ViewSystem::detail
