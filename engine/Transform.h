#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

// Placement of an object: local position, rotation and scale relative to its parent, and the
// world values derived from the chain of parents. The hierarchy itself lives on GameObject;
// the transform offers the usual views of it.
class Transform : public Component {
  public:
    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    Transform() = default;

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) { m_localPosition = p; }
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) { m_localRotation = q; }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s; }
    // Euler angles in degrees, each in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees) {
        m_localRotation = Quaternion::Euler(degrees);
    }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    Vector3 lossyScale() const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& path) const;

    // Point and direction conversions between this transform's space and the world.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    WorldPlacement CaptureWorld() const;
    void RestoreWorld(const WorldPlacement& placement);
    void CopyLocalFrom(const Transform& other);

    static Vector3 ToEulerDegrees(const Quaternion& q);

  private:
    Vector3 m_localPosition = Vector3::Zero();
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();
};

}  // namespace engine
