/*
 * Builds meshes through PrimitiveMesh and measures the geometry that comes back. A table of
 * shapes, with a builder, counts and bounds in each row, feeds three tests that loop over it, so a
 * new row is checked for size, normals, texture coordinates and winding at once. The other tests
 * cover what the table does not hold: which way flat shapes face, distances from the centre,
 * separate meshes for separate calls, and parts joined into one mesh. Index lists are checked
 * against the vertex count before they are used to look vertices up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PrimitiveMesh.h"

namespace {

using engine::Mesh;
using engine::PrimitiveMesh;
using engine::Vector3;

// One row of the table. The triangles field counts faces, so the mesh's index list is three times
// as long.
struct Shape {
    std::string name;
    // A builder rather than a finished mesh: the tests call it after setting their trace, so a
    // failure while building is reported under the shape's name.
    std::function<std::shared_ptr<Mesh>()> make;
    int vertices;
    int triangles;
    // Opposite corners of the bounding box. A round shape need not fill its radius: three segments
    // put corners at 0, 120 and 240 degrees, so a cylinder of radius 1 spans -0.5 to 1 in x and
    // -0.866 to 0.866 in z.
    Vector3 min, max;
};

// The table is built on the first call and then shared by reference.
const std::vector<Shape>& Shapes() {
    // Round shapes repeat the vertices at their seam. A cylinder of n segments has 4(n + 1)
    // vertices and 4n triangles, so 16 gives 68 and 64. A ring has 2(n + 1) and 2n. A sphere of 12
    // by 8 has 13 x 9 = 117 vertices and 2 x 12 x 7 = 168 triangles, as the rows at the poles have
    // one triangle a segment instead of two.
    static const std::vector<Shape> shapes = {
        {"Box 1x2x3",
         [] {
             // Six sides of four vertices and two triangles make the 24 and 12 below. The box is
             // centred, so its bounds are half of 1, 2 and 3 either way.
             return PrimitiveMesh::Box({1, 2, 3});
         },
         24,
         12,
         {-0.5f, -1, -1.5f},
         {0.5f, 1, 1.5f}},
        {"Cube 2", [] { return PrimitiveMesh::Cube(2); }, 24, 12, {-1, -1, -1}, {1, 1, 1}},
        {"Quad 4x2", [] { return PrimitiveMesh::Quad(4, 2); }, 4, 2, {-2, -1, 0}, {2, 1, 0}},
        {"Cylinder r0.5 h2 x16",
         [] { return PrimitiveMesh::Cylinder(0.5f, 2, 16); },
         68,
         64,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"Cylinder of 2 segments takes 3",
         [] { return PrimitiveMesh::Cylinder(1, 1, 2); },
         16,
         12,
         {-0.5f, -0.5f, -0.866f},
         {1, 0.5f, 0.866f}},
        {"Disc r1 x24", [] { return PrimitiveMesh::Disc(1, 24); }, 26, 24, {-1, -1, 0}, {1, 1, 0}},
        {"Ring 0.3-0.6 x32",
         [] { return PrimitiveMesh::Ring(0.3f, 0.6f, 32); },
         66,
         64,
         {-0.6f, -0.6f, 0},
         {0.6f, 0.6f, 0}},
        {"Sphere r0.5 12x8",
         [] { return PrimitiveMesh::Sphere(0.5f, 12, 8); },
         117,
         168,
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"Sphere of 1 ring takes 2",
         [] { return PrimitiveMesh::Sphere(1, 4, 1); },
         15,
         8,
         {-1, -1, -1},
         {1, 1, 1}},
    };
    return shapes;
}

// Triangles store int indices, hence the cast. The index is not checked here, so callers assert
// the range or the vertex count first.
Vector3 At(const Mesh& m, int i) {
    return m.vertices()[static_cast<size_t>(i)];
}

TEST(PrimitiveMeshTest, EachShapeHasItsVertexAndTriangleCountsAndBounds) {
    for (const auto& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->vertexCount(), s.vertices);
        EXPECT_EQ(static_cast<int>(mesh->triangles().size()), 3 * s.triangles);
        // Both corners start at a real vertex, since starting at zero would stretch the box to the
        // origin.
        Vector3 lo = mesh->vertices().front(), hi = lo;
        for (const auto& v : mesh->vertices()) {
            lo = Vector3(std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z));
            hi = Vector3(std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z));
        }
        // The tolerance is wide enough for the table's rounded values, such as 0.866 for half the
        // root of three.
        EXPECT_NEAR(lo.x, s.min.x, 1e-3f);
        EXPECT_NEAR(lo.y, s.min.y, 1e-3f);
        EXPECT_NEAR(lo.z, s.min.z, 1e-3f);
        EXPECT_NEAR(hi.x, s.max.x, 1e-3f);
        EXPECT_NEAR(hi.y, s.max.y, 1e-3f);
        EXPECT_NEAR(hi.z, s.max.z, 1e-3f);
    }
}

TEST(PrimitiveMeshTest, EveryVertexHasAUnitNormalAndAUvInsideTheUnitSquare) {
    for (const auto& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        // Normals and uvs are parallel to the vertices: entry i of each belongs to vertex i, so
        // the sizes must match exactly.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        for (const auto& n : mesh->normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-5f);
        for (const auto& t : mesh->uv()) {
            EXPECT_GE(t.x, 0.0f);
            EXPECT_LE(t.x, 1.0f);
            EXPECT_GE(t.y, 0.0f);
            EXPECT_LE(t.y, 1.0f);
        }
    }
}

// Clockwise seen from the front: the face's cross product points the way of its normals, and
// no triangle is a sliver of no area.
TEST(PrimitiveMeshTest, TrianglesIndexTheVerticesAndAreWoundTowardsTheirNormals) {
    for (const auto& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto mesh = s.make();
        const auto& t = mesh->triangles();
        // Asserted for the whole list before the next loop, which uses these numbers as indices
        // without a check.
        for (int i : t) {
            ASSERT_GE(i, 0);
            ASSERT_LT(i, mesh->vertexCount());
        }
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 face = Vector3::Cross(At(*mesh, t[i + 1]) - At(*mesh, t[i]),
                                                At(*mesh, t[i + 2]) - At(*mesh, t[i]));
            // The cross product's length is twice the triangle's area. Two corners on the same
            // point, as could happen at a sphere's pole, would give zero here.
            EXPECT_GT(face.Magnitude(), 1e-6f) << "triangle " << i / 3;
            for (size_t k = 0; k < 3; ++k) {
                // Only the sign counts: the face vector is not of unit length, and on a sphere the
                // normals at the corners lean away from the flat face. Corners (0,0,0), (0,1,0),
                // (1,0,0) cross to (0,0,-1), the normal of the flat shapes.
                EXPECT_GT(Vector3::Dot(face, mesh->normals()[static_cast<size_t>(t[i + k])]), 0.0f)
                    << "triangle " << i / 3;
            }
        }
    }
}

// A camera looking along +Z sees surfaces whose normals point back at it, along -Z. The default
// arguments are used here.
TEST(PrimitiveMeshTest, FlatShapesFaceACameraLookingAlongPlusZ) {
    const std::vector<std::shared_ptr<Mesh>> flat = {PrimitiveMesh::Quad(), PrimitiveMesh::Disc(),
                                                     PrimitiveMesh::Ring()};
    for (const auto& mesh : flat) {
        SCOPED_TRACE(mesh->name);
        for (const auto& n : mesh->normals()) {
            EXPECT_FLOAT_EQ(n.x, 0.0f);
            EXPECT_FLOAT_EQ(n.y, 0.0f);
            EXPECT_FLOAT_EQ(n.z, -1.0f);
        }
        for (const auto& v : mesh->vertices()) EXPECT_FLOAT_EQ(v.z, 0.0f);
    }
}

TEST(PrimitiveMeshTest, RoundShapesKeepTheirVerticesOnTheirRadii) {
    auto ring = PrimitiveMesh::Ring(0.25f, 0.75f, 10);
    for (size_t i = 0; i < ring->vertices().size(); ++i) {
        const Vector3 v = ring->vertices()[i];
        // Ring vertices come in pairs, inner then outer, so even indices lie on the inner radius.
        EXPECT_NEAR(std::hypot(v.x, v.y), i % 2 == 0 ? 0.25f : 0.75f, 1e-5f) << i;
    }
    auto sphere = PrimitiveMesh::Sphere(2.0f, 7, 5);
    for (size_t i = 0; i < sphere->vertices().size(); ++i) {
        const Vector3 v = sphere->vertices()[i];
        EXPECT_NEAR(v.Magnitude(), 2.0f, 1e-5f) << i;
        // A sphere's normal points straight out.
        const Vector3 out = v / 2.0f;
        // Both vectors have unit length, so their dot product is 1 only when they point the same
        // way.
        EXPECT_NEAR(Vector3::Dot(out, sphere->normals()[i]), 1.0f, 1e-5f) << i;
    }
    auto disc = PrimitiveMesh::Disc(1.5f, 9);
    EXPECT_FLOAT_EQ(disc->vertices().front().Magnitude(), 0.0f);  // the centre
    // Starts at 1 because vertex 0 is the centre.
    for (size_t i = 1; i < disc->vertices().size(); ++i)
        EXPECT_NEAR(disc->vertices()[i].Magnitude(), 1.5f, 1e-5f) << i;
    auto cylinder = PrimitiveMesh::Cylinder(0.4f, 1.0f, 6);
    for (size_t i = 0; i < cylinder->vertices().size(); ++i) {
        const Vector3 v = cylinder->vertices()[i];
        const Vector3 n = cylinder->normals()[i];
        // Side vertices sit on the radius with flat normals; cap vertices face up or down.
        if (std::fabs(n.y) < 0.5f) {
            EXPECT_NEAR(std::hypot(v.x, v.z), 0.4f, 1e-5f) << i;
            EXPECT_FLOAT_EQ(n.y, 0.0f) << i;
        } else {
            // Half the height of 1 times the normal's sign: a normal of +1 belongs at y 0.5 and
            // one of -1 at -0.5, so a cap facing inwards fails.
            EXPECT_FLOAT_EQ(v.y, 0.5f * n.y) << i;
        }
    }
}

TEST(PrimitiveMeshTest, EachCallMakesItsOwnMesh) {
    auto a = PrimitiveMesh::Cube();
    auto b = PrimitiveMesh::Cube();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->name, "Cube");
    EXPECT_EQ(PrimitiveMesh::Sphere()->name, "Sphere");
}

TEST(PrimitiveMeshTest, CombinedPartsKeepTheirShapesMovedAndColouredEach) {
    const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    auto quad = PrimitiveMesh::Quad(2, 2);
    auto cube = PrimitiveMesh::Cube(1);
    auto bare = std::make_shared<Mesh>("bare");  // no normals, no uvs
    bare->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bare->SetTriangles({0, 1, 2});
    // The null part in the middle must be skipped without leaving a gap: the cube's vertices are
    // expected straight after the quad's four.
    auto mesh = PrimitiveMesh::Combine({{quad, {0, 0, 5}, red},
                                        {nullptr, {9, 9, 9}, red},
                                        {cube, {3, 0, 0}, blue},
                                        {bare, {0, -2, 0}, red}},
                                       "Both");
    EXPECT_EQ(mesh->name, "Both");
    ASSERT_EQ(mesh->vertexCount(), 4 + 24 + 3);
    ASSERT_EQ(mesh->triangles().size(), 6u + 36u + 3u);
    ASSERT_EQ(mesh->colors().size(), 31u);
    ASSERT_EQ(mesh->normals().size(), 31u);
    ASSERT_EQ(mesh->uv().size(), 31u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(At(*mesh, i), quad->vertices()[static_cast<size_t>(i)] + Vector3(0, 0, 5));
        EXPECT_EQ(mesh->colors()[static_cast<size_t>(i)], red);
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(At(*mesh, 4 + i), cube->vertices()[static_cast<size_t>(i)] + Vector3(3, 0, 0));
        EXPECT_EQ(mesh->colors()[static_cast<size_t>(4 + i)], blue);
    }
    // The cube's triangles follow the quad's and point at the cube's own vertices.
    for (size_t i = 0; i < 36; ++i) EXPECT_EQ(mesh->triangles()[6 + i], 4 + cube->triangles()[i]);
    // The last part's indices are shifted by all the vertices before it: its own index 2 becomes 4
    // + 24 + 2 = 30.
    EXPECT_EQ(mesh->triangles().back(), 4 + 24 + 2);
    // A part without normals is padded with zeros, which keeps the normals parallel to the
    // vertices.
    EXPECT_EQ(mesh->normals().back(), Vector3::Zero());
    EXPECT_EQ(At(*mesh, 30), Vector3(0, -1, 0));
}

}  // namespace
