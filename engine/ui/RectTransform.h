#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class Transform;

// The rectangle of a UI object: anchors (fractions of the parent rectangle), pivot (fraction of
// its own size), size delta (size beyond the anchor area), 3D anchored position (pivot relative
// to the anchor reference point). It sits beside the object's Transform, which keeps the
// hierarchy, the local rotation and the local scale; the rectangle reads and writes those
// through it. No world-space layout is computed: the model keeps the stored values, which is
// what the game and its tests read.
class RectTransform : public Component {
  public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    const Vector2& anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& v) { m_anchorMin = v; }
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& v) { m_anchorMax = v; }
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(const Vector2& v) { m_pivot = v; }
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& v) { m_sizeDelta = v; }
    const Vector3& anchoredPosition3D() const { return m_anchoredPosition; }
    void SetAnchoredPosition3D(const Vector3& v) { m_anchoredPosition = v; }
    Vector2 anchoredPosition() const { return {m_anchoredPosition.x, m_anchoredPosition.y}; }
    // Sets x and y; z is kept.
    void SetAnchoredPosition(const Vector2& v) {
        m_anchoredPosition = {v.x, v.y, m_anchoredPosition.z};
    }

    // Distances of the lower-left and upper-right corners from the anchors' corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // Through the object's Transform.
    Vector3 localScale() const;
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // The parent object's rectangle, or nullptr.
    RectTransform* parentRect() const;
    // The rectangle in its own space: the anchor area of the parent (a parentless rectangle
    // counts its anchors against a zero area) plus the size delta, placed by the pivot.
    Rect rect() const;

    // Re-parents the object (see Transform::SetParent).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    // Anchors to one edge of the parent with the given inset and size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle on the object, or nullptr.
    static RectTransform* Of(const GameObject* object);
    // The rectangle on the object; one is added when there is none.
    static RectTransform* Ensure(GameObject* object);
    // A new UI object (an object with a rectangle) under `parent` (a root of the active scene
    // when parent is null).
    static GameObject* CreateUIObject(const std::string& name, GameObject* parent);

    // Stored values, reflected for copies and content.
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector3 m_anchoredPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
