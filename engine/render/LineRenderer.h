#pragma once
#include <vector>

#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class TypeRegistry;

// Draws a line through its points (in its object's space unless useWorldSpace) as a flat band
// of `width` world units that faces the camera, coloured from startColor to endColor along it.
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    void SetPositions(const std::vector<Vector3>& points) { m_positions = points; }
    void SetPosition(int index, const Vector3& point);
    const std::vector<Vector3>& positions() const { return m_positions; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = false;

  private:
    friend void RegisterRenderTypes(TypeRegistry& registry);
    std::vector<Vector3> m_positions;
};

}  // namespace engine
