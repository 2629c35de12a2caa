/*
 * Keeps a position, rotation and scale relative to the parent and works out world values on
 * request by recursing up the parent chain. Nothing is cached, so moving a parent needs no update
 * of its children, but each world read costs a walk to the root. The hierarchy itself belongs to
 * GameObject; without one, a transform acts as a root with no children.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Brings an angle into 0..360: -90 becomes 270. Values within 0.0001 of 360 become 0, so a tiny
// negative rounding error does not show as a full turn.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
// A zero divisor gives 0 for that component, so flattened scales produce no infinity or NaN.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

// Takes the angles from entries of the rotation matrix, mRC being row R, column C. Entry m12 is
// -sin(x), so x comes from asin; a turn of -30 about x reads as 330.
Vector3 Transform::ToEulerDegrees(const Quaternion& q) {
    // Rotation order z, then x, then y: R = Ry * Rx * Rz.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // Rounding can push the value just past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.2 degrees of x, both arguments of each atan2 approach 0 and y and z cannot
    // be told apart.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold z into y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Vector3 Transform::localEulerAngles() const {
    return ToEulerDegrees(m_localRotation);
}

Transform* Transform::parent() const {
    auto* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return m_localPosition;
    return p->TransformPoint(m_localPosition);
}

// Scales, then rotates, then moves: with position (10, 0, 0), scale 2 and no rotation, local (1,
// 0, 0) gives (12, 0, 0). InverseTransformPoint undoes these in reverse order.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 scaled = Vector3::Scale(lossyScale(), local);
    return position() + rotation() * scaled;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 rel = Quaternion::Inverse(rotation()) * (world - position());
    return SafeDivide(rel, lossyScale());
}

void Transform::SetPosition(const Vector3& world) {
    Transform* p = parent();
    m_localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left.
    m_localRotation = p ? Quaternion::Inverse(p->rotation()) * world : world;
}

Vector3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}

// Multiplies scales per axis and ignores rotations between levels, so skew from a rotated child of
// an unevenly scaled parent is not represented.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (auto* go = gameObject())
        go->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    auto* go = gameObject();
    if (!go || index < 0 || index >= childCount()) return nullptr;
    return go->children()[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    return gameObject() ? gameObject()->GetSiblingIndex() : 0;
}
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // An index meant to lie past every sibling; it relies on GameObject to bring it into range.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(const std::string& path) const {
    auto* go = gameObject() ? gameObject()->Find(path) : nullptr;
    return go ? go->transform() : nullptr;
}

Transform::WorldPlacement Transform::CaptureWorld() const {
    return {position(), rotation(), lossyScale()};
}

// Recomputes the local values against the current parent, so a placement captured under one parent
// can be kept under another. An axis where the parent's scale is 0 gets local scale 0.
void Transform::RestoreWorld(const WorldPlacement& placement) {
    SetRotation(placement.rotation);
    Transform* p = parent();
    m_localScale = p ? SafeDivide(placement.scale, p->lossyScale()) : placement.scale;
    SetPosition(placement.position);
}

void Transform::CopyLocalFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
}

}  // namespace engine
