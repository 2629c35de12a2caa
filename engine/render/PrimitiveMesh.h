#pragma once
#include <memory>
#include <vector>

#include "engine/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

// Simple shapes made in code, centred on the origin, with unit normals and uvs (0 to 1 across
// each face or around each curve). Every triangle is wound clockwise seen from the side its
// normals face, so RecalculateNormals agrees with the normals given. Segment counts below 3 are
// taken as 3. Each call makes a new mesh.
class PrimitiveMesh {
  public:
    // A box of `size` (x, y, z): 24 vertices (4 per face, for hard edges), 12 triangles.
    static std::shared_ptr<Mesh> Box(const Vector3& size);
    // A cube of edge `size`.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // A rectangle in the x/y plane facing -z (towards a camera looking along +z): 4 vertices,
    // 2 triangles.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // An upright cylinder along y from -height/2 to height/2, closed at both ends:
    // 4 * (segments + 1) vertices (the side's seam is doubled for its uvs), 4 * segments
    // triangles.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f,
                                          int segments = 16);
    // A flat disc in the x/y plane facing -z: segments + 2 vertices (the centre and a closed
    // rim), `segments` triangles.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
    // A flat ring in the x/y plane facing -z between the two radii: 2 * (segments + 1)
    // vertices, 2 * segments triangles.
    static std::shared_ptr<Mesh> Ring(float innerRadius = 0.35f, float outerRadius = 0.5f,
                                      int segments = 32);
    // A low-poly sphere of `rings` bands from pole to pole (at least 2) and `segments` around
    // the y axis: (rings + 1) * (segments + 1) vertices, 2 * segments * (rings - 1) triangles
    // (one per cell at the poles).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);

    // One piece of a combined mesh: a shape moved by `offset`, every vertex in `color`.
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Vector3 offset;
        Color color = Color::White();
    };
    // The parts as one mesh (their vertices in order, each part's triangles shifted to its
    // vertices) with vertex colours: many shapes of a few colours drawn as one object. Parts
    // without a mesh are skipped; a part's missing normals or uvs become zero.
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts, const char* name);
};

}  // namespace engine
