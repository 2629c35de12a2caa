#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

// A quad of two faces, then its vertices cut to the first face's three.
void ShrinkQuad(Mesh& mesh) {
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
}

TEST(MeshTest, NormalsOfAMeshWhoseVerticesWereCutStayWithinTheVerticesLeft) {
    Mesh mesh;
    ShrinkQuad(mesh);
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 3u);
    // The face that still has its vertices gives them its normal; the cut one adds nothing.
    for (const Vector3& n : mesh.normals()) {
        EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f);
        EXPECT_NEAR(n.x, 0.0f, 1e-5f);
        EXPECT_NEAR(n.y, 0.0f, 1e-5f);
    }
}

}  // namespace
