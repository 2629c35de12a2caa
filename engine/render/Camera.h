#pragma once
#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {

// An orthographic camera looking down +z from its object's position. The screen's centre maps
// to the camera's position; orthographicSize is half the screen's height in world units.
class Camera : public Behaviour {
  public:
    Camera() = default;

    // The first active and enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    // Screen pixels (origin bottom left) to the world plane at the camera's depth, and back.
    Vector3 ScreenToWorldPoint(const Vector2& screen) const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;

    float m_orthographicSize = 5.0f;

  private:
    float WorldUnitsPerPixel() const;
};

}  // namespace engine
