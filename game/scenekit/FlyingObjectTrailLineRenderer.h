#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {
class LineRenderer;
}

namespace Game {

// A trail line behind a flying object: the head follows the object, the older points drift by
// flyingDeltaSpeed each frame, and the line is cut at cutDistance of length.
class FlyingObjectTrailLineRenderer : public engine::Behaviour {
  public:
    std::vector<engine::Vector3> points;
    float addPointDelta = 0.1f;  // world units the head moves before a new point is laid
    float cutDistance = 10.0f;   // world units of line kept
    engine::Vector3 flyingDeltaSpeed{0, 1, 0};  // drift of every point, per frame
    float lerpParam = 0.3f;                     // 0.0001..1

    void Awake() override;
    void Update() override;
    // One frame with the timer service's delta dt (seconds).
    void Tick(float dt);
    // Points inserted after the head (particles spawned along the path).
    void OnSpawnPoints(const engine::Vector3& point);
    void ClearAllPoints();

  private:
    void CutAndDraw(float dt);
    engine::LineRenderer* m_line = nullptr;
    std::vector<engine::Vector3> m_removed;
};

}  // namespace Game
