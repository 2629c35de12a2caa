#pragma once
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A rectangle that shows part of a larger content rectangle and lets the finger move it. The
// content is a child of the viewport (the scroll rect's own rectangle when no viewport is set);
// scrolling moves the content's anchored position. Rotation and scale of the content are not
// taken into account.
//
// The normalised position along an axis is 0 with the content's left (bottom) edge at the
// viewport's left (bottom) edge and 1 with its right (top) edge at the viewport's right (top)
// edge; a content no larger than the viewport reads 0 and does not move.
//
// Motion is stepped with the scaled frame time in LateUpdate, so a test that steps frames by
// hand sees the same positions on every run:
// - while dragged, the content follows the finger (in viewport units); Clamped keeps it inside
//   its bounds, Elastic lets it go past them by half the finger's overshoot, Unrestricted lets
//   it go;
// - after the drag, with inertia, it keeps the finger's last speed, which falls to
//   decelerationRate of itself per second and stops below 1 unit per second;
// - an Elastic content outside its bounds closes the gap to a fraction 1 - dt / elasticity of
//   itself each frame (at once when dt >= elasticity) and snaps in within half a unit.
// onValueChanged gets the normalised position every time the content moved.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content.Reset(content); }
    // The viewport: the one set, else the scroll rect's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_Viewport.Reset(viewport); }

    Vector2 normalizedPosition() const;
    // Moves the content so that it reads `position` on the scrolling axes (each clamped to
    // 0..1; a non-finite value is ignored with a warning) and stops any motion.
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // Units per second of the free motion after a drag.
    const Vector2& velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vector2::Zero(); }
    bool isDragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    UIEvent<Vector2> onValueChanged;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;  // seconds
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // share of the speed left after one second

  private:
    // The content's rectangle and the viewport's, both in the viewport's space.
    bool Bounds(Rect& content, Rect& view) const;
    // How far the content would have to move to be inside its bounds (per axis, zero inside).
    Vector2 Overshoot(const Rect& content, const Rect& view) const;
    void MoveContentBy(Vector2 delta);
    std::optional<Vector2> ViewportPoint(const Vector2& screen) const;

    bool m_dragging = false;
    Vector2 m_dragStartPointer;     // viewport units
    Vector2 m_dragStartContent;     // anchored position at the drag's start
    Vector2 m_velocity;             // units per second
    Vector2 m_positionAtLastFrame;  // anchored position at the previous LateUpdate
    bool m_haveLastFrame = false;
};

}  // namespace engine
