/*
 * Copies a rectangle's placement out of a RectTransform, edits it as plain data and writes it
 * back. The corner offsets are not stored: they are derived from anchored position, size and
 * pivot, and their setters change position and size together.
 */
#include "viewsystem/ViewSystemUIRectData.h"

#include "engine/ui/RectTransform.h"

namespace ViewSystem {

using engine::Vector2;

ViewSystemUIRectData::ViewSystemUIRectData(const engine::RectTransform& rect)
    : localScale(rect.localScale()),
      localEulerAngles(rect.localEulerAngles()),
      anchoredPosition(rect.anchoredPosition3D()),
      pivot(rect.pivot()),
      sizeDelta(rect.sizeDelta()),
      anchorMin(rect.anchorMin()),
      anchorMax(rect.anchorMax()) {}

void ViewSystemUIRectData::SetUIRect(engine::RectTransform& rect) const {
    rect.SetLocalScale(localScale);
    rect.SetLocalEulerAngles(localEulerAngles);
    // The three-part position is written, so the stored z is restored too.
    rect.SetAnchoredPosition3D(anchoredPosition);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
}

Vector2 ViewSystemUIRectData::offsetMin() const {
    // With the defaults this is 0 - 100 * 0.5 = -50 on each axis, and offsetMax is 50.
    return anchoredPosition2D() - Vector2::Scale(sizeDelta, pivot);
}

Vector2 ViewSystemUIRectData::offsetMax() const {
    return anchoredPosition2D() + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void ViewSystemUIRectData::SetOffsetMin(const Vector2& v) {
    // Moves one corner and keeps the other: setting -30 on the defaults gives d = 20, size 80 and
    // position 10, so offsetMax stays 10 + 40 = 50.
    Vector2 d = v - offsetMin();
    sizeDelta -= d;
    SetAnchoredPosition2D(anchoredPosition2D() + Vector2::Scale(d, Vector2::One() - pivot));
}

void ViewSystemUIRectData::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - offsetMax();
    sizeDelta += d;
    SetAnchoredPosition2D(anchoredPosition2D() + Vector2::Scale(d, pivot));
}

}  // namespace ViewSystem
