#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Vector.h"
#include "engine/render/GpuResource.h"

namespace engine {

// A shape: vertices with optional normals, uvs and colours (one each per vertex when present),
// and triangles as indices into the vertices (three per face). Both sides of a face are drawn, so
// the winding matters only to RecalculateNormals (clockwise seen from the front, as this
// left-handed space has it). Every change bumps the version, so the GPU copy is made again
// before the next draw.
class Mesh : public Object {
  public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}
    ~Mesh() override;
    std::string name;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<int>& triangles() const { return m_triangles; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Throws std::invalid_argument for a count that is not a multiple of 3 or an index outside
    // the vertices.
    void SetTriangles(std::vector<int> t);
    void Clear();
    // Normals from the faces (each vertex the normalised sum of its faces' normals).
    void RecalculateNormals();

    // Has the GPU copy made again before the next draw; with markNoLongerReadable the mesh is
    // flagged as no longer read by the program. The arrays stay in memory all the same: a
    // headless engine may start its GPU only later, for a shot.
    void UploadMeshData(bool markNoLongerReadable);
    bool isReadable() const { return m_readable; }
    unsigned version() const { return m_version; }

    // The GPU copy, owned by the mesh (made and used by the GL back end).
    std::unique_ptr<GpuResource>& gpu() const { return m_gpu; }

  private:
    void Touch() { ++m_version; }
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
    bool m_readable = true;
    unsigned m_version = 1;
    mutable std::unique_ptr<GpuResource> m_gpu;
};

}  // namespace engine
