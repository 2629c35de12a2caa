#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Vector.h"
#include "engine/ui/Color32.h"

namespace engine {

// One vertex of a UI mesh: position in the graphic's local space, 8-bit colour, texture
// coordinate.
struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;

    bool operator==(const UIVertex&) const = default;
};

// The vertex stream of a graphic while it is being built: vertices in emission order and a
// triangle index list. Mesh effects read and rewrite it before the graphic is drawn.
class VertexHelper {
  public:
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(const UIVertex& v) { m_vertices.push_back(v); }
    void AddTriangle(int i0, int i1, int i2) { m_indices.insert(m_indices.end(), {i0, i1, i2}); }
    // Four corners in the order top-left, top-right, bottom-right, bottom-left; two triangles
    // (0, 1, 2) and (3, 0, 2), so a quad's triangle list starts at its top-left corner and ends
    // at its bottom-right one.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    // Copies vertex i into `out` / overwrites vertex i. Out-of-range indices are ignored.
    void PopulateUIVertex(UIVertex& out, int i) const;
    void SetUIVertex(const UIVertex& v, int i);

    // The triangle list: one vertex per index, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    // Replaces the mesh with a triangle list (each vertex gets its own index).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }

  private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
