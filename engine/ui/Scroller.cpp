/*
 * Turns drags, inertia, elastic return, timed scrolls and snapping into changes of a single
 * position. The drag handlers record the gesture and move at once, while LateUpdate advances one
 * kind of motion per frame: a running animation first, then the speed reading of a drag, then the
 * elastic return, then inertia, which may hand over to a snap. Each change of m_position passes
 * through Move, which tells the listeners. Drags need a positive viewport size and sensitivity
 * beforehand, or they are refused.
 */
#include "engine/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

std::string NameOf(const Component& c) {
    return c.gameObject() ? c.gameObject()->GetName() : std::string();
}

}  // namespace

// A viewport of 600 with a sensitivity of 3 gives 200 canvas units per position unit. The drag
// handlers refuse a result of 0 or less, so they never divide by it.
float Scroller::unitLength() const {
    if (m_ViewportSize <= 0 || m_ScrollSensitivity == 0) return 0;
    return m_ViewportSize / m_ScrollSensitivity;
}

// The ends may come in either order; sorting them keeps std::clamp in Overshoot valid, which needs
// low <= high. The current position is left where it is.
void Scroller::SetBounds(float minPosition, float maxPosition) {
    m_min = std::min(minPosition, maxPosition);
    m_max = std::max(minPosition, maxPosition);
}

void Scroller::SetTotalCount(int count) {
    m_totalCount = std::max(0, count);
    SetBounds(0, static_cast<float>(std::max(0, m_totalCount - 1)));
}

// Signed so that adding it to the position clamps it: with bounds 0 to 9, 10.5 gives -1.5 and -2
// gives 2.
float Scroller::Overshoot(float position) const {
    return std::clamp(position, m_min, m_max) - position;
}

void Scroller::Move(float position) {
    // An exact comparison, so listeners hear nothing while the position rests.
    if (position == m_position) return;
    m_position = position;
    onValueChanged.Invoke(m_position);
}

void Scroller::SetPosition(float position) {
    // NaN would pass through the clamp and spoil all later sums, so it is refused before any
    // motion is cancelled.
    if (!std::isfinite(position)) {
        Log::Warning("Scroller.SetPosition: the position is not a number; '" + NameOf(*this) +
                     "' stays");
        return;
    }
    m_autoScroll.reset();
    m_velocity = 0;
    m_snapPending = false;
    if (m_MovementType != MovementType::Unrestricted) position += Overshoot(position);
    Move(position);
}

void Scroller::ScrollToPosition(float position, float duration, EaseFunction ease,
                                std::function<void()> onComplete) {
    if (!std::isfinite(position)) {
        Log::Warning("Scroller.ScrollTo: the position is not a number; '" + NameOf(*this) +
                     "' stays");
        return;
    }
    if (m_MovementType != MovementType::Unrestricted) position += Overshoot(position);
    // Written as a negation so that a NaN duration also arrives at once; LateUpdate divides by the
    // duration.
    if (!(duration > 0)) {
        SetPosition(position);
        if (onComplete) onComplete();
        return;
    }
    m_velocity = 0;
    m_snapPending = false;
    // The animation takes over from a finger still down: OnDrag and OnEndDrag ignore the rest of
    // that gesture.
    m_dragging = false;
    m_autoScroll =
        AutoScroll{m_position, position, duration, 0, std::move(ease), std::move(onComplete)};
}

void Scroller::ScrollTo(int index, float duration, EaseFunction ease,
                        std::function<void()> onComplete) {
    if (index < 0 || index >= m_totalCount) {
        Log::Warning("Scroller.ScrollTo: index " + std::to_string(index) + " is outside the " +
                     std::to_string(m_totalCount) + " items of '" + NameOf(*this) +
                     "'; nothing moves");
        return;
    }
    // Told even when the position is already at the index.
    onSelectionChanged.Invoke(index);
    ScrollToPosition(static_cast<float>(index), duration, std::move(ease), std::move(onComplete));
}

void Scroller::JumpTo(int index) {
    ScrollTo(index, 0);
}

int Scroller::OnValueChanged(std::function<void(float)> callback) {
    return onValueChanged.AddListener(std::move(callback));
}

int Scroller::OnSelectionChanged(std::function<void(int)> callback) {
    return onSelectionChanged.AddListener(std::move(callback));
}

std::optional<float> Scroller::AxisPoint(const Vector2& screen) const {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return std::nullopt;
    auto local = UILayout::ScreenToLocal(*rect, screen);
    if (!local) return std::nullopt;
    return m_ScrollDirection == ScrollDirection::Vertical ? local->y : local->x;
}

void Scroller::OnBeginDrag(PointerEventData& eventData) {
    auto at = AxisPoint(eventData.position);
    if (!m_Draggable || !at || unitLength() <= 0 || !isActiveAndEnabled()) return;
    m_autoScroll.reset();
    m_snapPending = false;
    m_dragging = true;
    m_dragStartPointer = *at;
    m_dragStartPosition = m_position;
    m_velocity = 0;
    // The first LateUpdate of the drag then only records a position, so no speed is taken from a
    // stale one.
    m_haveLastFrame = false;
}

void Scroller::OnDrag(PointerEventData& eventData) {
    auto at = AxisPoint(eventData.position);
    const float unit = unitLength();
    if (!m_dragging || !at || unit <= 0) return;
    // Measured from the start of the drag, not added up per event, so the elastic damping below
    // doesn't compound. With 200 units per step, a pointer 100 higher gives +0.5; 100 to the right
    // gives -0.5.
    float moved = (*at - m_dragStartPointer) / unit;
    if (m_ScrollDirection == ScrollDirection::Horizontal) moved = -moved;
    float next = m_dragStartPosition + moved;
    if (m_MovementType == MovementType::Clamped) {
        next += Overshoot(next);
    } else if (m_MovementType == MovementType::Elastic) {
        // Half of the excess is taken back: with a maximum of 9, a drag to 11 shows 10.
        next += Overshoot(next) * 0.5f;
    }
    Move(next);
}

void Scroller::OnEndDrag(PointerEventData&) {
    // A drag that never began, or that a scroll took over, must not arm a snap.
    if (!m_dragging) return;
    m_dragging = false;
    if (!m_Inertia) m_velocity = 0;
    m_snapPending = m_SnapEnabled;
}

void Scroller::OnDisable() {
    m_dragging = false;
    m_velocity = 0;
    m_haveLastFrame = false;
}

void Scroller::StartSnap() {
    m_snapPending = false;
    m_velocity = 0;
    // Rounding comes before clamping, so the target can't leave the bounds; 2.5 goes to 3 when the
    // maximum allows.
    const float target = std::clamp(std::round(m_position), m_min, m_max);
    if (m_totalCount > 0) onSelectionChanged.Invoke(static_cast<int>(target));
    if (target == m_position) return;
    m_autoScroll = AutoScroll{m_position, target, m_SnapDuration, 0, OutCubic, {}};
}

void Scroller::LateUpdate() {
    const float dt = Time::deltaTime();
    // Stopped time freezes all motion and keeps the speed reading from dividing by zero.
    if (dt <= 0) return;
    if (m_autoScroll) {
        AutoScroll& a = *m_autoScroll;
        a.elapsed += dt;
        const float f = std::min(1.0f, a.elapsed / a.duration);
        const float eased = a.ease ? a.ease(f) : f;
        // The last step takes the target itself, so an easing that doesn't end exactly on 1 still
        // lands there.
        Move(f >= 1.0f ? a.to : a.from + (a.to - a.from) * eased);
        if (f >= 1.0f) {
            // The animation is cleared before its completion runs, so a scroll started by the
            // callback isn't wiped.
            auto done = std::move(a.onComplete);
            m_autoScroll.reset();
            if (done) done();
        }
        return;
    }
    if (m_dragging) {
        // A finger held still for a frame brings the speed to 0, so letting go then causes no
        // fling.
        if (m_haveLastFrame) m_velocity = (m_position - m_positionAtLastFrame) / dt;
        m_positionAtLastFrame = m_position;
        m_haveLastFrame = true;
        return;
    }
    const float over = Overshoot(m_position);
    if (m_MovementType == MovementType::Elastic && over != 0) {
        m_velocity = 0;
        // With elasticity 0.1 and dt 0.02 the share is 0.2, so a gap of 0.5 shrinks by 0.1. A
        // frame as long as the elasticity closes it whole.
        const float share = m_Elasticity > dt ? dt / m_Elasticity : 1.0f;
        float step = over * share;
        if (std::fabs(over - step) < 0.001f) step = over;
        Move(m_position + step);
        return;
    }
    if (m_Inertia && m_velocity != 0) {
        // The power makes the decay independent of the frame rate: at 0.03, a speed of 10 is 0.3
        // after one second, however many frames that took.
        m_velocity *= std::pow(m_DecelerationRate, dt);
        if (std::fabs(m_velocity) < 0.01f) {
            m_velocity = 0;
        } else {
            float next = m_position + m_velocity * dt;
            if (m_MovementType == MovementType::Clamped && Overshoot(next) != 0) {
                next += Overshoot(next);
                m_velocity = 0;
            }
            Move(next);
        }
    } else {
        m_velocity = 0;
    }
    // Without inertia the speed is already 0 here, so the snap starts in the first update after
    // the drag.
    if (m_snapPending && std::fabs(m_velocity) < m_SnapVelocityThreshold) StartSnap();
    m_positionAtLastFrame = m_position;
}

}  // namespace engine
