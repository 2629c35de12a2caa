/*
 * Stores the arrays of a shape and raises the version on each change, which marks the GPU copy as
 * old. SetTriangles checks its indices against the vertices held at that moment, so vertices have
 * to be set first. RecalculateNormals replaces the normals with ones worked out from the two.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

#include "engine/render/GpuResource.h"

namespace engine {

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    m_readable = true;
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    m_normals = std::move(n);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    m_uv = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
    m_colors = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0)
        throw std::invalid_argument("Mesh: " + std::to_string(t.size()) +
                                    " triangle indices is not a multiple of 3");
    // All indices are checked before the move, so a throw leaves the old triangles and version in
    // place. With 4 vertices, index 3 passes and 4 throws.
    for (int i : t) {
        if (i < 0 || i >= vertexCount())
            throw std::invalid_argument("Mesh: triangle index " + std::to_string(i) +
                                        " is outside the " + std::to_string(vertexCount()) +
                                        " vertices");
    }
    m_triangles = std::move(t);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
    m_readable = true;
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size(), Vector3::Zero());
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(m_triangles[i]);
        const auto b = static_cast<size_t>(m_triangles[i + 1]);
        const auto c = static_cast<size_t>(m_triangles[i + 2]);
        // Vertices set after the triangles may be fewer than the faces name: those faces are
        // left out until the triangles are set again.
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Clockwise seen from the front in a left-handed space.
        const Vector3 face =
            Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // The cross product is left at its full length, twice the face's area, so larger faces
        // pull a shared vertex's normal more than small ones.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n) v = v.Normalized();
    m_normals = std::move(n);
    Touch();
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // Passing false does not make the mesh readable again; SetVertices and Clear do.
    if (markNoLongerReadable) m_readable = false;
    Touch();
}

}  // namespace engine
