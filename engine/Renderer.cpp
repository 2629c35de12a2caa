/*
 * Resizes and edits a line's points, and describes the render types to the registry with their
 * bases and reflected members.
 */
#include "engine/Renderer.h"

#include "engine/TypeRegistry.h"

namespace engine {

// A negative count empties the list.
void LineRenderer::SetPositionCount(int count) { m_positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::SetPosition(int index, const Vector3& point) {
    // An index outside the list is ignored, so the count has to be set first.
    if (index >= 0 && index < positionCount()) m_positions[static_cast<size_t>(index)] = point;
}

void RegisterRenderTypes(TypeRegistry& registry) {
    // Finding Renderer stands for the whole set, which makes a repeated call do nothing.
    if (registry.Find<Renderer>()) return;
    registry.Class<Material>("Engine.Material").Base<Object>().Field("name", &Material::name);
    registry.Class<Mesh>("Engine.Mesh").Base<Object>().Field("name", &Mesh::name);
    registry.Class<Renderer>("Engine.Renderer").Base<Behaviour>().Field("material", &Renderer::material);
    registry.Class<MeshFilter>("Engine.MeshFilter").Base<Component>().Field("mesh", &MeshFilter::mesh);
    registry.Class<LineRenderer>("Engine.LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::m_positions);
}

}  // namespace engine
