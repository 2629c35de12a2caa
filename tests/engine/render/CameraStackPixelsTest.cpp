/*
 * Checks camera stacking by drawing a base camera with an overlay camera listed in its stack and
 * reading pixels back. The scenes split their objects by layer: the base sees everything except
 * the overlay layer and the overlay sees that layer alone, so a pixel's colour tells which camera
 * drew it. Both cameras share one position and size, which lets the base's projection find the
 * overlay's pixels too. The other cases leave the overlay out of the stack, disable it, or list a
 * camera that is not an overlay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::ScreenPixels;
using engine::Vector2;
using engine::Vector3;

// Alpha is left out of this comparison, and the tolerance is two steps of an 8-bit channel.
bool Near(const Color& a, const Color& b, float eps = 2.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

constexpr int kOverlayLayer = 5;

class CameraStackPixelsTest : public testing_support::RenderTest {
  protected:
    // The background is given a colour of its own for each camera in a test, so a clear by the
    // wrong camera would show up in the picture.
    engine::Camera* MakeCamera(const char* name, Color background, int cullingMask) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.4f);
        camera->backgroundColor = background;
        camera->cullingMask = cullingMask;
        return camera;
    }
    // A square sprite of `side` units.
    engine::GameObject* MakeSquare(const char* name, Vector3 position, Color color, float side,
                                   int layer) {
        // The texture is plain white, so the renderer's colour alone decides what is seen.
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) texture->SetPixel(x, y, Color{1, 1, 1, 1});
        texture->Apply();
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        // The last argument is the number of texture pixels to a unit. For a side of 2 it is 4 / 2
        // = 2, so the 4 pixels span 2 units. The pivot in the middle centres the square on its
        // position.
        renderer->sprite =
            engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f / side);
        renderer->color = color;
        return go;
    }
    // An opaque quad of the base camera's layer, nearer than the overlay's sprite.
    void MakeOpaqueQuad(Vector3 position, Color color, float side) {
        auto* go = engine::GameObject::Create("Quad");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->mesh = engine::PrimitiveMesh::Quad(side, side);
        auto material = std::make_shared<engine::Material>("solid");
        material->SetColor(color);
        go->AddComponent<engine::MeshRenderer>()->material = material;
    }
    // With an orthographic view, depth does not shift a point on the screen. A sample at z = 0
    // therefore also finds a sprite that lies at z = 5 with the same x and y.
    Color At(const engine::Camera& camera, Vector3 world) const {
        const Vector2 p = camera.WorldToScreenPoint(world);
        return ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    const Color kSky{0.1f, 0.2f, 0.4f, 1.0f};
    const Color kPink{1.0f, 0.5f, 0.8f, 1.0f};
    const Color kRed{1, 0, 0, 1};
    const Color kGreen{0, 1, 0, 1};
};

TEST_F(CameraStackPixelsTest, AStackedOverlayDrawsOverItsBaseKeepingTheBasePicture) {
    auto* base = MakeCamera("Base", kSky, ~(1 << kOverlayLayer));
    auto* overlay = MakeCamera("Overlay", kPink, 1 << kOverlayLayer);
    overlay->renderType = engine::CameraRenderType::Overlay;
    base->cameraStack.push_back(overlay);
    // The base's opaque quad is nearer than the overlay's sprite: only a cleared depth lets the
    // sprite show over it.
    MakeOpaqueQuad({0, 0, 0}, kRed, 2.0f);
    MakeSquare("UiSquare", {0.5f, 0, 5}, kGreen, 1.0f, kOverlayLayer);
    DrawFrame();
    // The quad reaches from x = -1 to 1 and the sprite from 0 to 1. The samples are thus taken
    // where both overlap, where there is just the quad, and where there is neither. The last one
    // must be the base's sky, as pink would mean that the overlay had cleared the colour.
    EXPECT_TRUE(Near(At(*base, {0.5f, 0, 0}), kGreen));
    EXPECT_TRUE(Near(At(*base, {-0.5f, 0, 0}), kRed));
    EXPECT_TRUE(Near(At(*base, {-2.5f, -2.0f, 0}), kSky));
}

TEST_F(CameraStackPixelsTest, AnOverlayOutsideEveryStackIsNotDrawn) {
    auto* base = MakeCamera("Base", kSky, ~(1 << kOverlayLayer));
    auto* overlay = MakeCamera("Overlay", kPink, 1 << kOverlayLayer);
    overlay->renderType = engine::CameraRenderType::Overlay;
    // The high depth would put this camera last if it were drawn on its own, so neither its pink
    // background nor its green square could be hidden by the base.
    overlay->depth = 10;
    MakeSquare("UiSquare", {0.5f, 0, 5}, kGreen, 1.0f, kOverlayLayer);
    DrawFrame();
    EXPECT_TRUE(Near(At(*base, {0.5f, 0, 0}), kSky));
    EXPECT_TRUE(Near(At(*base, {-2.5f, -2.0f, 0}), kSky));
}

TEST_F(CameraStackPixelsTest, AStackedCameraThatIsDisabledOrNotAnOverlayIsSkipped) {
    // The first pass stacks an overlay that is disabled, the second an enabled camera that was
    // never made an overlay.
    for (bool disable : {true, false}) {
        SCOPED_TRACE(disable);
        auto* base = MakeCamera("Base", kSky, ~(1 << kOverlayLayer));
        auto* other = MakeCamera("Other", kPink, 1 << kOverlayLayer);
        // A base camera of a lower depth than the stack's owner: its picture is cleared over.
        other->depth = -1;
        if (disable) {
            other->renderType = engine::CameraRenderType::Overlay;
            other->SetEnabled(false);
        }
        base->cameraStack.push_back(other);
        auto* square = MakeSquare("UiSquare", {0.5f, 0, 5}, kGreen, 1.0f, kOverlayLayer);
        DrawFrame();
        // In the second pass the other camera may draw its square in its own turn, before the base
        // clears to sky. Green here would mean that it was drawn again as part of the stack.
        EXPECT_TRUE(Near(At(*base, {0.5f, 0, 0}), kSky));
        // Both passes share one engine, so the objects are destroyed at once to keep the first
        // pass's cameras out of the second. The base goes first, so its stack does not outlive the
        // camera listed in it.
        for (auto* go : {base->gameObject(), other->gameObject(), square})
            engine::EngineObject::DestroyImmediate(go);
    }
}

}  // namespace
