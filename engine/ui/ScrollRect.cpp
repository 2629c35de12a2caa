/*
 * Scrolls by writing the content's anchored position, and works out limits and normalised values
 * from rectangles that Bounds computes afresh in the viewport's space. During a drag, OnDrag
 * places the content from the pointer while LateUpdate measures its speed; after the drag,
 * LateUpdate turns that speed, or an elastic overshoot, into one step per frame. Overshoot
 * supplies the correction back into bounds for both. OnDrag has no effect until OnBeginDrag has
 * stored the starting points.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// The child's rectangle in the space of a parent laid out as `parent`.
Rect ChildRectIn(const Rect& parent, const RectTransform& child) {
    // On one axis, a parent from 0 to 100, anchors 0 and 1, sizeDelta 20, pivot 0.5 and anchored
    // position 5 give size 120, the pivot at 55 and the corner at -5.
    const Vector2 lo = parent.position() + Vector2::Scale(parent.size(), child.anchorMin());
    const Vector2 hi = parent.position() + Vector2::Scale(parent.size(), child.anchorMax());
    const Vector2 size = (hi - lo) + child.sizeDelta();
    const Vector2 pivotAt = lo + Vector2::Scale(hi - lo, child.pivot()) + child.anchoredPosition();
    const Vector2 corner = pivotAt - Vector2::Scale(size, child.pivot());
    return {corner.x, corner.y, size.x, size.y};
}

float MinOf(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float SizeOf(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (auto* v = m_Viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    auto* c = m_Content.Get();
    auto* v = viewport();
    if (!c || !v) return false;
    view = UILayout::LocalRectOf(*v);
    content = ChildRectIn(view, *c);
    return true;
}

Vector2 ScrollRect::Overshoot(const Rect& content, const Rect& view) const {
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = SizeOf(content, axis) - SizeOf(view, axis);
        if (hidden <= 0) continue;  // a content that fits stays where it is
        // With a view at 0 of size 100 and a content of size 300, the content's edge may lie from
        // -200 to 0: at 30 the result is -30, at -250 it is 50.
        const float lowest = MinOf(view, axis) - hidden;
        const float highest = MinOf(view, axis);
        const float at = MinOf(content, axis);
        out[axis] = std::clamp(at, lowest, highest) - at;
    }
    return out;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view)) return Vector2::Zero();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = SizeOf(content, axis) - SizeOf(view, axis);
        if (hidden <= 0) continue;
        // Not clamped, so a content pulled past its edge reads below 0 or above 1. With 200 units
        // hidden and the view at 0, a content edge at -50 reads 0.25 and one at 30 reads -0.15.
        out[axis] = (MinOf(view, axis) - MinOf(content, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Warning("ScrollRect.SetNormalizedPosition: the position is not a number; '" +
                     (gameObject() ? gameObject()->GetName() : std::string()) + "' stays");
        return;
    }
    Rect content, view;
    if (!Bounds(content, view)) return;
    // Leftover speed would otherwise carry the content away from the requested position in the
    // next LateUpdate.
    StopMovement();
    const bool scrolls[2] = {m_Horizontal, m_Vertical};
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = SizeOf(content, axis) - SizeOf(view, axis);
        if (!scrolls[axis] || hidden <= 0) continue;
        const float target = MinOf(view, axis) - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        delta[axis] = target - MinOf(content, axis);
    }
    MoveContentBy(delta);
}

// The other axis is passed its current value, which SetNormalizedPosition clamps, so a scrolling
// axis that is past its edge is brought back to it.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

// A zero move raises no event; otherwise the event follows the write, so listeners read the new
// position.
void ScrollRect::MoveContentBy(Vector2 delta) {
    auto* c = m_Content.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    onValueChanged.Invoke(normalizedPosition());
}

std::optional<Vector2> ScrollRect::ViewportPoint(const Vector2& screen) const {
    auto* v = viewport();
    if (!v) return std::nullopt;
    return UILayout::ScreenToLocal(*v, screen);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    auto* c = m_Content.Get();
    auto at = ViewportPoint(eventData.position);
    if (!c || !at || !isActiveAndEnabled()) return;
    m_dragging = true;
    m_dragStartPointer = *at;
    m_dragStartContent = c->anchoredPosition();
    m_velocity = Vector2::Zero();
    // The first LateUpdate of the drag then just records a position and the second measures a
    // speed, so a drag that ends sooner leaves no inertia.
    m_haveLastFrame = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    auto* c = m_Content.Get();
    auto at = ViewportPoint(eventData.position);
    if (!m_dragging || !c || !at) return;
    // Measured from the drag's start rather than the previous event, so corrections at an edge do
    // not add up over the drag.
    Vector2 offset = *at - m_dragStartPointer;
    if (!m_Horizontal) offset.x = 0;
    if (!m_Vertical) offset.y = 0;
    const Vector2 from = c->anchoredPosition();
    c->SetAnchoredPosition(m_dragStartContent + offset);
    Rect content, view;
    if (m_MovementType != MovementType::Unrestricted && Bounds(content, view)) {
        Vector2 over = Overshoot(content, view);
        // Half the correction leaves half the overshoot: a content dragged 40 units past its edge
        // is moved back 20 and shows 20 past it.
        if (m_MovementType == MovementType::Elastic) over = over * 0.5f;
        c->SetAnchoredPosition(c->anchoredPosition() + over);
    }
    // Compares with the position before this event, so pushing a clamped content against its edge
    // raises no event.
    if (c->anchoredPosition() != from) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
    // With inertia on, the speed last measured by LateUpdate is kept and drives the free motion.
    if (!m_Inertia) StopMovement();
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag.
    m_dragging = false;
    StopMovement();
    m_haveLastFrame = false;
}

void ScrollRect::LateUpdate() {
    auto* c = m_Content.Get();
    const float dt = Time::deltaTime();
    // A frame without elapsed time, as when time is stopped, would divide by zero in the speed
    // measurement below.
    if (!c || dt <= 0) return;
    const Vector2 now = c->anchoredPosition();
    if (m_dragging) {
        if (m_haveLastFrame) m_velocity = (now - m_positionAtLastFrame) / dt;
        m_positionAtLastFrame = now;
        m_haveLastFrame = true;
        return;
    }
    Rect content, view;
    if (!Bounds(content, view)) return;
    Vector2 over = Overshoot(content, view);
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_MovementType == MovementType::Elastic && over[axis] != 0) {
            // Springs back; the free motion ends at the edge.
            m_velocity[axis] = 0;
            // With elasticity 0.1 and dt 0.02 the share is 0.2, so a gap of 50 shrinks by 10 to
            // 40. An elasticity of zero takes the other branch and closes the gap at once.
            const float share = m_Elasticity > dt ? dt / m_Elasticity : 1.0f;
            float step = over[axis] * share;
            // Proportional steps alone would approach the edge without a definite end.
            if (std::fabs(over[axis] - step) < 0.5f) step = over[axis];
            delta[axis] = step;
            continue;
        }
        if (!m_Inertia || m_velocity[axis] == 0) {
            m_velocity[axis] = 0;
            continue;
        }
        // Raising the rate to dt makes the slowdown independent of the frame rate: two frames of
        // 0.5 seconds leave the same share of the speed as one of 1 second.
        m_velocity[axis] *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(m_velocity[axis]) < 1.0f) {
            m_velocity[axis] = 0;
            continue;
        }
        delta[axis] = m_velocity[axis] * dt;
    }
    if (m_MovementType == MovementType::Clamped) {
        // Tries the step on the local rectangle before the content moves. If 10 units remain and
        // the step is -30, back is 20, the content moves -10 and its speed on that axis ends.
        content.x += delta.x;
        content.y += delta.y;
        const Vector2 back = Overshoot(content, view);
        for (int axis = 0; axis < 2; ++axis) {
            if (back[axis] != 0) m_velocity[axis] = 0;
        }
        delta += back;
    }
    MoveContentBy(delta);
    m_positionAtLastFrame = c->anchoredPosition();
    m_haveLastFrame = true;
}

}  // namespace engine
