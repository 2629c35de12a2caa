/*
 * Appends quads to a UI mesh and converts between its indexed form and a flat list of triangle
 * corners.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are added, so the indices are relative to the existing mesh: with 8
    // vertices present, the triangles are (8, 9, 10) and (11, 8, 10).
    int start = currentVertCount();
    for (const auto& v : quad) AddVert(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 3, start, start + 2);
}

void VertexHelper::PopulateUIVertex(UIVertex& out, int i) const {
    if (i < 0 || i >= currentVertCount()) return;
    out = m_vertices[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
    if (i < 0 || i >= currentVertCount()) return;
    m_vertices[static_cast<size_t>(i)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(m_indices.size());
    for (int i : m_indices) {
        // An index without a vertex is skipped, so the stream can be shorter than the index list.
        if (i >= 0 && i < currentVertCount()) out.push_back(m_vertices[static_cast<size_t>(i)]);
    }
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    // Shared corners stay separate: a quad read out as a stream returns as 6 vertices, not 4.
    m_vertices = stream;
    for (int i = 0; i < static_cast<int>(stream.size()); ++i) m_indices.push_back(i);
}

}  // namespace engine
