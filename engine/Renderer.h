#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Vector.h"

namespace engine {

class TypeRegistry;

// A named look that renderers draw with. Shared by every renderer that uses it.
class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}
    std::string name;
};

// A named shape that mesh filters hand to their renderer.
class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}
    std::string name;
};

// Draws its object with a material while enabled. This engine keeps no pixels: the renderer
// records what was set so that game code and tests can read it.
class Renderer : public Behaviour {
public:
    std::shared_ptr<Material> material;
};

// The mesh its object's renderer draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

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

// Registers the renderers, materials and meshes. Safe to call more than once.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
