/*
 * Renders simple scenes and reads pixels back to check what a camera draws: depth testing, camera
 * order, culling masks, viewports, render textures and projection. A test places cameras and solid
 * cubes, asks for a frame with DrawFrame, then compares chosen pixels with the colours it expects.
 * Stepping the engine without asking for pixels is a separate path, and the frame counter tells
 * the two apart. Where a position matters, the world point is projected through the camera to find
 * the pixel to read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::ScreenPixels;
using engine::Vector3;

// The bits of a vertex's index choose its corner: bit 0 is x, bit 1 is y and bit 2 is z. Vertex 5
// has bits 0 and 2 set and so lies at (0.5, -0.5, 0.5). The triangles refer to these numbers, two
// to a face, so the order of the vertices must not change.
std::shared_ptr<engine::Mesh> UnitCube() {
    auto mesh = std::make_shared<engine::Mesh>("cube");
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    mesh->SetVertices(v);
    mesh->SetTriangles({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    return mesh;
}

// The default tolerance is two steps of an 8-bit channel, which absorbs rounding when colours are
// stored and read back. Alpha is compared too.
bool Near(const Color& a, const Color& b, float eps = 2.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps &&
           std::abs(a.a - b.a) <= eps;
}

class CameraPixelsTest : public testing_support::RenderTest {
  protected:
    // The camera stands 5 units in front of the origin and looks along +z. At that distance a 60
    // degree view is about 5.8 units high (2 x 5 x tan 30), so a unit cube at the origin covers
    // the centre and stays far from the corners.
    engine::Camera* MakeCamera(const char* name, float depth, Color background) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -5});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        camera->depth = depth;
        camera->backgroundColor = background;
        return camera;
    }
    // A cube gets a mesh and material of its own, so its colour is independent of the other cubes.
    engine::GameObject* MakeCube(const char* name, Vector3 position, Color color,
                                 float size = 1.0f) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale({size, size, size});
        go->AddComponent<engine::MeshFilter>()->mesh = UnitCube();
        auto material = std::make_shared<engine::Material>("solid");
        material->SetColor(color);
        go->AddComponent<engine::MeshRenderer>()->material = material;
        return go;
    }
    // These coordinates suit a screen of 64 by 48 pixels and must be changed together with its
    // size.
    static Color Centre() { return ScreenPixels::GetPixel(32, 24); }
    static Color Corner() { return ScreenPixels::GetPixel(1, 1); }

    const Color kSky{0.1f, 0.2f, 0.4f, 1.0f};
    const Color kRed{1, 0, 0, 1};
    const Color kGreen{0, 1, 0, 1};
};

TEST_F(CameraPixelsTest, ARedCubeInFrontOfAPerspectiveCameraFillsTheCentreAndLeavesTheCorners) {
    MakeCamera("Camera", 0, kSky);
    MakeCube("Cube", {0, 0, 0}, kRed);
    DrawFrame();
    EXPECT_TRUE(Near(Centre(), kRed));
    EXPECT_TRUE(Near(Corner(), kSky));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(62, 46), kSky));
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 1);
}

TEST_F(CameraPixelsTest, TheNearerObjectHidesTheFartherWhicheverIsMadeFirst) {
    // Making the objects in both orders shows that depth decides, not the order of drawing. If the
    // later object simply won, the pass that makes the far cube last would show red at the centre.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        auto* camera = MakeCamera("Camera", 0, kSky);
        if (nearFirst) MakeCube("Near", {0, 0, 0}, kGreen);
        auto* far = MakeCube("Far", {0, 0, 3}, kRed, 4.0f);
        if (!nearFirst) MakeCube("Near", {0, 0, 0}, kGreen);
        DrawFrame();
        EXPECT_TRUE(Near(Centre(), kGreen));
        // The far cube is larger: it shows beside the near one.
        const Vector3 beside = camera->WorldToScreenPoint3({1.5f, 0, 1});
        // The far cube is 4 units wide at z = 3, so its front face lies at z = 1 and reaches from
        // x = -2 to 2. The point at x = 1.5 is on that face and, seen from the camera, well
        // outside the near cube.
        EXPECT_TRUE(Near(
            ScreenPixels::GetPixel(static_cast<int>(beside.x), static_cast<int>(beside.y)), kRed));
        EXPECT_NE(far, nullptr);
        // The old engine is destroyed before the new one is built, so two never exist at once.
        // This also removes the pass's objects, and pointers such as the camera are dead from here
        // on.
        eng.reset();
        eng = std::make_unique<engine::Engine>();
    }
}

TEST_F(CameraPixelsTest, ACameraThatDrawsIntoARenderTextureLeavesTheScreenUntouched) {
    auto* camera = MakeCamera("Camera", 0, kSky);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(32, 32, 24);
    MakeCube("Cube", {0, 0, 0}, kRed);
    // Nothing asks for the screen: the render-texture camera alone makes the frame drawn.
    E().Step(1.0f / 60.0f);
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 1);
    EXPECT_TRUE(Near(camera->targetTexture->GetPixel(16, 16), kRed));
    EXPECT_TRUE(Near(camera->targetTexture->GetPixel(0, 0), kSky));
    DrawFrame();
    // No camera draws to the screen here, so even a requested frame shows plain black there.
    EXPECT_TRUE(Near(Centre(), Color(0, 0, 0, 1)));
    EXPECT_TRUE(Near(Corner(), Color(0, 0, 0, 1)));
}

TEST_F(CameraPixelsTest, CamerasDrawInDepthOrder) {
    struct Case {
        float overlayDepth;
        Color centre;
        Color corner;
    };
    // The overlay camera clears only depth and sees the green cube; the base camera clears to
    // red and sees nothing (its culling mask is empty).
    for (const Case& c : {Case{1.0f, kGreen, kRed}, Case{-1.0f, kRed, kRed}}) {
        SCOPED_TRACE(c.overlayDepth);
        auto* base = MakeCamera("Base", 0, kRed);
        base->cullingMask = 0;
        auto* overlay = MakeCamera("Overlay", c.overlayDepth, kSky);
        overlay->clearFlags = engine::CameraClearFlags::Depth;
        MakeCube("Cube", {0, 0, 0}, kGreen);
        DrawFrame();
        EXPECT_TRUE(Near(Centre(), c.centre));
        EXPECT_TRUE(Near(Corner(), c.corner));
        eng.reset();
        eng = std::make_unique<engine::Engine>();
    }
}

TEST_F(CameraPixelsTest, ACameraSeesOnlyTheLayersOfItsCullingMaskAndDrawsOnlyInItsViewport) {
    auto* camera = MakeCamera("Camera", 0, kSky);
    MakeCube("Default", {-0.6f, 0, 0}, kRed, 0.5f);
    auto* hidden = MakeCube("OnLayer5", {0.6f, 0, 0}, kGreen, 0.5f);
    hidden->SetLayer(5);
    // The mask has one bit for a layer, and this value sets every bit but bit 5. The other cube
    // was never given a layer and stays visible.
    camera->cullingMask = ~(1 << 5);
    DrawFrame();
    // The projection is worked out anew on each call, because narrowing the viewport below moves
    // the pixel at which a world point appears.
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint3(world);
        return ScreenPixels::GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(at({-0.6f, 0, 0}), kRed));
    EXPECT_TRUE(Near(at({0.6f, 0, 0}), kSky));
    camera->cullingMask = 1 << 5;
    DrawFrame();
    EXPECT_TRUE(Near(at({-0.6f, 0, 0}), kSky));
    EXPECT_TRUE(Near(at({0.6f, 0, 0}), kGreen));
    // The left half of the screen only: the right half keeps the screen's black.
    camera->cullingMask = -1;
    camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    DrawFrame();
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(2, 24), kSky));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(50, 24), Color(0, 0, 0, 1)));
    EXPECT_TRUE(Near(at({-0.6f, 0, 0}), kRed));
}

TEST_F(CameraPixelsTest, NothingIsDrawnWhenNothingAsksForPixels) {
    MakeCamera("Camera", 0, kSky);
    MakeCube("Cube", {0, 0, 0}, kRed);
    E().StepFrames(10, 1.0f / 60.0f);
    // A camera aimed at the screen does not cause drawing by itself, unlike one with a render
    // texture, so ten steps leave the counter at zero.
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 0);
}

TEST_F(CameraPixelsTest, TheProjectedPositionOfAnObjectIsWhereItIsDrawn) {
    auto* camera = MakeCamera("Camera", 0, kSky);
    MakeCube("Cube", {1.2f, -0.6f, 0}, kRed, 0.3f);
    DrawFrame();
    // The point is off centre by different amounts in x and y, so a projection that swapped or
    // mirrored an axis against the picture would land on sky. The z it returns is the distance
    // along the view, from -5 to 0.
    const Vector3 s = camera->WorldToScreenPoint3({1.2f, -0.6f, 0});
    EXPECT_NEAR(s.z, 5.0f, 1e-4f);
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)), kRed));
    EXPECT_TRUE(Near(Centre(), kSky));
}

TEST_F(CameraPixelsTest, ACameraWithAnEmptyOrInsideOutRectDrawsNothingOverTheCamerasBefore) {
    MakeCamera("Under", 0, kSky);
    auto* over = MakeCamera("Over", 1, kRed);
    MakeCube("Cube", {0, 0, 0}, kGreen);
    // The three rects have a negative width, a negative height and no width. The first, if turned
    // the right way round, would cover the left half, where the corner pixel is, and the second
    // camera's red clear would show there.
    for (auto rect : {engine::Rect{0.5f, 0, -0.5f, 1}, engine::Rect{0, 0.5f, 1, -0.5f},
                      engine::Rect{0, 0, 0, 1}}) {
        over->rect = rect;
        DrawFrame();
        EXPECT_TRUE(Near(Corner(), kSky)) << rect.x << "," << rect.y;
        EXPECT_TRUE(Near(Centre(), kGreen)) << rect.x << "," << rect.y;
    }
}

}  // namespace
