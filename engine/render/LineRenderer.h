#pragma once
#include <vector>

#include "engine/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class TypeRegistry;

// Draws a line through its points (in its object's space).
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    void SetPositions(const std::vector<Vector3>& points) { m_positions = points; }
    void SetPosition(int index, const Vector3& point);
    const std::vector<Vector3>& positions() const { return m_positions; }

  private:
    friend void RegisterRenderTypes(TypeRegistry& registry);
    std::vector<Vector3> m_positions;
};

}  // namespace engine
