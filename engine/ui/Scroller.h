#pragma once
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The moving part of the scroll views: one scroll position along one axis, in the units of the
// view that owns it (the recycling list counts cell strides, the free-scroll view items). The
// view sets the viewport size (canvas units along the axis) and the scroll sensitivity (units
// a drag over the whole viewport moves), so viewportSize / scrollSensitivity canvas units make
// one unit and a drag follows the finger.
//
// The scroller sits on the viewport's object and takes the drags that land on it or below it.
// Dragging up (vertical) or left (horizontal) raises the position. Motion is stepped in LateUpdate
// with the scaled frame time: an animated scroll runs for its duration along its easing; after
// a drag, with inertia, the speed falls to m_DecelerationRate of itself per second and stops
// below 0.01 units per second; with snapping, once the speed is below m_SnapVelocityThreshold
// the position eases to the nearest whole unit over m_SnapDuration. Outside the bounds an
// Elastic scroller closes the gap to 1 - dt / elasticity of itself each frame (snapping in
// within 0.001 units), a Clamped one stops at them, an Unrestricted one lets the position go.
// onValueChanged gets every new position; onSelectionChanged the index a snap or a scroll to an
// index is heading for. Main thread only.
class Scroller : public Behaviour,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    enum class ScrollDirection { Vertical = 0, Horizontal = 1 };
    using MovementType = ScrollRect::MovementType;

    Scroller() = default;

    float position() const { return m_position; }
    // Jumps to `position` (kept inside the bounds unless Unrestricted), ending any motion.
    void SetPosition(float position);
    float viewportSize() const { return m_ViewportSize; }
    void SetViewportSize(float size) { m_ViewportSize = size; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }
    // Canvas units of one position unit (viewportSize / scrollSensitivity; 0 when either is 0).
    float unitLength() const;

    // The range of the position. SetTotalCount(n) makes it 0 .. n - 1 (0 .. 0 for n <= 0).
    void SetBounds(float minPosition, float maxPosition);
    void SetTotalCount(int count);
    int totalCount() const { return m_totalCount; }
    float minPosition() const { return m_min; }
    float maxPosition() const { return m_max; }

    // Animates the position to `position` over `duration` seconds along `ease` (linear when
    // empty); `onComplete` runs when it arrives (at once for a duration of 0 or less). A new
    // scroll, a jump or a drag replaces it without running its completion.
    void ScrollToPosition(float position, float duration, EaseFunction ease = {},
                          std::function<void()> onComplete = {});
    // The same to a whole index of 0 .. totalCount - 1, which is told as the selection first.
    // An index outside is logged as a warning and nothing moves.
    void ScrollTo(int index, float duration, EaseFunction ease = {},
                  std::function<void()> onComplete = {});
    void JumpTo(int index);
    bool isScrolling() const { return m_autoScroll.has_value(); }
    bool isDragging() const { return m_dragging; }
    float velocity() const { return m_velocity; }

    // Adds a listener of the position; returns its id (see UIEvent).
    int OnValueChanged(std::function<void(float)> callback);
    int OnSelectionChanged(std::function<void(int)> callback);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // After the input module's Update, so a drag of this frame counts towards the speed.
    void LateUpdate() override;
    void OnDisable() override;

    UIEvent<float> onValueChanged;
    UIEvent<int> onSelectionChanged;

    ScrollDirection m_ScrollDirection = ScrollDirection::Vertical;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;  // seconds
    float m_ScrollSensitivity = 1.0f;
    float m_ViewportSize = 0.0f;  // canvas units
    bool m_Inertia = true;
    float m_DecelerationRate = 0.03f;  // share of the speed left after one second
    bool m_Draggable = true;
    bool m_SnapEnabled = false;
    float m_SnapVelocityThreshold = 0.5f;  // units per second
    float m_SnapDuration = 0.3f;           // seconds

  private:
    struct AutoScroll {
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
        EaseFunction ease;
        std::function<void()> onComplete;
    };
    // Moves to `position` and tells the listeners when it changed.
    void Move(float position);
    // The distance back inside the bounds (0 inside).
    float Overshoot(float position) const;
    std::optional<float> AxisPoint(const Vector2& screen) const;
    void StartSnap();

    float m_position = 0;
    float m_min = 0;
    float m_max = 0;
    int m_totalCount = 0;
    float m_velocity = 0;  // units per second
    bool m_dragging = false;
    float m_dragStartPointer = 0;  // canvas units along the axis
    float m_dragStartPosition = 0;
    float m_positionAtLastFrame = 0;
    bool m_haveLastFrame = false;
    bool m_snapPending = false;  // a drag ended and the position has not come to rest yet
    std::optional<AutoScroll> m_autoScroll;
};

}  // namespace engine
