/*
 * Fits a stretched rectangle inside the screen's safe area. OnEnable waits for the end of the
 * frame through DelayedUpdate, while SetPaddingValue and the horizontal layout pass update at
 * once; these routes reach UpdateRect through UpdateRectBase, which lets only enabled and active
 * components through. UpdateRect takes the safe area as screen fractions, scales them by the root
 * canvas size and the edge settings, and writes the result as size and position.
 */
#include "viewsystem/SafePadding.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace ViewSystem {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// ScreenSafeAreaRelative refills these on every call, so they record the last query and do not
// save one.
Rect SafePadding::cachedScreenSafeArea;
Rect SafePadding::cachedScreenSafeAreaRelative;
bool SafePadding::safeAreaRelativeCached = false;

RectTransform* SafePadding::uiRect() const {
    if (!m_Rect) m_Rect.Reset(RectTransform::Of(gameObject()));
    return m_Rect.Get();
}

void SafePadding::SetPaddingValue(const PerEdgeValues& edgeValues) {
    portraitOrDefaultPaddings = edgeValues;
    UpdateRectBase();
}

void SafePadding::UpdateRectBase() {
    if (enabled() && gameObject() && gameObject()->activeInHierarchy()) UpdateRect();
}

Rect SafePadding::ToScreenRelativeRect(const Rect& rect) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Rect SafePadding::ScreenSafeAreaRelative() {
    cachedScreenSafeArea = engine::Screen::safeArea();
    cachedScreenSafeAreaRelative = ToScreenRelativeRect(cachedScreenSafeArea);
    safeAreaRelativeCached = true;
    return cachedScreenSafeAreaRelative;
}

// A square screen counts as Portrait.
SafePadding::Orientation SafePadding::GetCurrentOrientation() {
    return engine::Screen::width() > engine::Screen::height() ? Orientation::Landscape
                                                              : Orientation::Portrait;
}

Rect SafePadding::GetCanvasRect() const {
    auto* canvas = gameObject() ? gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    auto* top = canvas ? canvas->rootCanvas() : nullptr;
    auto* rect = top ? top->rectTransform() : nullptr;
    // Without a root canvas the size is zero, so the insets scale to zero.
    Vector2 size = rect ? rect->sizeDelta() : Vector2::Zero();
    return {0.0f, 0.0f, size.x, size.y};
}

void SafePadding::UpdateRect() {
    RectTransform* rect = uiRect();
    if (!rect) return;
    m_Tracker.Clear();
    m_Tracker.Add(Tracker::AnchorMinX | Tracker::AnchorMinY | Tracker::AnchorMaxX |
                  Tracker::AnchorMaxY | Tracker::AnchoredPositionX | Tracker::AnchoredPositionY |
                  Tracker::SizeDeltaX | Tracker::SizeDeltaY);
    // With the anchors at the parent's corners, size delta is the difference from the parent's
    // size, so the negative values set below shrink the rectangle.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});

    const Rect canvas = GetCanvasRect();
    const float W = canvas.width;
    const float H = canvas.height;
    const Rect safe = ScreenSafeAreaRelative();
    // A zero-sized screen with a zero safe area gives 0 / 0, which is NaN; it counts as no inset.
    auto number = [](float f) { return std::isnan(f) ? 0.0f : f; };
    const float fracLeft = number(safe.x);
    const float fracBottom = number(safe.y);
    const float fracTop = number(1.0f - (safe.y + safe.height));
    const float fracRight = number(1.0f - (safe.x + safe.width));

    const PerEdgeValues& v = portraitOrDefaultPaddings;
    using M = EdgeEvaluationMode;
    float left = v.left == M::On ? fracLeft * W : 0.0f;
    float right = v.right == M::On ? fracRight * W : 0.0f;
    float bottom = v.bottom == M::On ? fracBottom * H : 0.0f;
    float top = v.top == M::On ? fracTop * H : 0.0f;
    left *= v.influence * v.influenceLeft;
    right *= v.influence * v.influenceRight;
    bottom *= v.influence * v.influenceBottom;
    top *= v.influence * v.influenceTop;
    if (flipPadding) {
        left = right;
        bottom = top;
        top = 0.0f;
        right = 0.0f;
    }
    rect->SetSizeDelta({-(left + right), -(bottom + top)});
    const Vector2 pivot = rect->pivot();
    const Vector3 current = rect->anchoredPosition3D();
    // The position makes up for the pivot. With bottom 80, top 120 and pivot.y 0.5, the height
    // changes by -200 and y becomes 80 - 200 * 0.5 = -20, so the larger top inset moves the centre
    // down.
    rect->SetAnchoredPosition3D(
        {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y, current.z});
}

engine::Block SafePadding::EndOfFrameUpdate(engine::Handle<SafePadding> self) {
    if (auto* s = self.Get()) co_yield s->eofWait;
    // The component may be destroyed or disabled during the wait, so the handle is resolved again
    // and UpdateRectBase repeats its checks.
    if (auto* s = self.Get()) s->UpdateRectBase();
}

void SafePadding::DelayedUpdate() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(EndOfFrameUpdate(engine::Handle<SafePadding>(this)));
}

void SafePadding::OnEnable() {
    DelayedUpdate();
}

}  // namespace ViewSystem
