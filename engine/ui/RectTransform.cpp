/*
 * Derives corners, size and placement from the stored anchors, pivot, size delta and anchored
 * position, and converts edits of those derived values back into stored ones. Sizes are computed
 * on demand by walking up the parents, so nothing is cached and a parent's change shows at the
 * next read. Scale, rotation and parenting are passed on to the object's Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Taken before the size changes, since offsetMin() depends on it. The pivot then moves by the
    // share that keeps the opposite corner still: with size 100, pivot 0.5 and position 0, setting
    // -30 gives d = 20, size 80 and position 10, so the upper corner stays at 50.
    Vector2 d = v - offsetMin();
    m_sizeDelta -= d;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(d, Vector2::One() - m_pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - offsetMax();
    m_sizeDelta += d;
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(d, m_pivot));
}

Vector3 RectTransform::localScale() const {
    // Without a Transform the getters report unit scale and no rotation, and the setters do
    // nothing.
    return transform() ? transform()->localScale() : Vector3::One();
}
void RectTransform::SetLocalScale(const Vector3& s) {
    if (transform()) transform()->SetLocalScale(s);
}
Vector3 RectTransform::localEulerAngles() const {
    return transform() ? transform()->localEulerAngles() : Vector3::Zero();
}
void RectTransform::SetLocalEulerAngles(const Vector3& degrees) {
    if (transform()) transform()->SetLocalEulerAngles(degrees);
}

RectTransform* RectTransform::parentRect() const {
    auto* go = gameObject();
    return go && go->parent() ? go->parent()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize = Vector2::Zero();
    if (auto* p = parentRect()) parentSize = p->rect().size();
    // With a parent 200 wide, anchors 0 to 1 and a delta of -20, the width is 180; a pivot of 0.5
    // then puts x at -90. The anchored position plays no part.
    Vector2 size = Vector2::Scale(parentSize, m_anchorMax - m_anchorMin) + m_sizeDelta;
    Vector2 corner = -Vector2::Scale(size, m_pivot);
    return {corner.x, corner.y, size.x, size.y};
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (transform()) transform()->SetParent(parent, worldPositionStays);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    m_anchorMin[axis] = anchor;
    m_anchorMax[axis] = anchor;
    m_sizeDelta[axis] = size;
    Vector3 pos = m_anchoredPosition;
    // The position is that of the pivot, measured from the chosen edge and negative when it lies
    // inward from the top or right. Inset 10, size 100 and pivot 0.5 give 60 from the left and -60
    // from the right.
    pos[axis] = fromEnd ? -inset - size * (1.0f - m_pivot[axis]) : inset + size * m_pivot[axis];
    m_anchoredPosition = pos;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 parentSize = Vector2::Zero();
    if (auto* p = parentRect()) parentSize = p->rect().size();
    // Inverts the size formula of rect(): for 150 in a parent 200 wide with anchors 0 to 1, the
    // delta is -50. The position is kept, so the rectangle grows or shrinks about its pivot.
    m_sizeDelta[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (auto* r = object->GetComponent<RectTransform>()) return r;
    return object->AddComponent<RectTransform>();
}

GameObject* RectTransform::CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* go = parent ? GameObject::CreateChild(name, parent) : GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace engine
