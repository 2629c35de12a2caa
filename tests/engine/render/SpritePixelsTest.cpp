#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::ScreenPixels;
using engine::SpriteMaskInteraction;
using engine::Vector2;
using engine::Vector3;

bool Near(const Color& a, const Color& b, float eps = 2.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

// A texture of one colour per column band: `bands` colours side by side, each `bandWidth`
// texels wide and `height` high, sampled without filtering.
std::shared_ptr<engine::Texture2D> Bands(std::initializer_list<Color> bands, int bandWidth,
                                         int height) {
    const int width = bandWidth * static_cast<int>(bands.size());
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->filterMode = engine::FilterMode::Point;
    int band = 0;
    for (const Color& c : bands) {
        for (int x = band * bandWidth; x < (band + 1) * bandWidth; ++x)
            for (int y = 0; y < height; ++y) texture->SetPixel(x, y, c);
        ++band;
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture2D> texture,
                                            float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f}) {
    const engine::Rect rect(0, 0, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height()));
    return engine::Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

class SpritePixelsTest : public testing_support::RenderTest {
  protected:
    // An orthographic camera 10 units behind the origin: 10 screen pixels per world unit.
    engine::Camera* MakeCamera() {
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(2.4f);
        camera->backgroundColor = kSky;
        m_camera = camera;
        return camera;
    }
    engine::SpriteRenderer* MakeSprite(const char* name, Vector3 position,
                                       std::shared_ptr<engine::Sprite> sprite, Color color) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        renderer->color = color;
        return renderer;
    }
    engine::SpriteRenderer* MakeSquare(const char* name, Vector3 position, Color color,
                                       float side = 1.0f) {
        return MakeSprite(name, position, WholeSprite(Bands({kWhite}, 8, 8), 8.0f / side), color);
    }
    Color At(Vector3 world) const {
        const Vector2 p = m_camera->WorldToScreenPoint(world);
        return ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::Camera* m_camera = nullptr;
    const Color kSky{0.1f, 0.2f, 0.4f, 1.0f};
    const Color kWhite{1, 1, 1, 1};
    const Color kRed{1, 0, 0, 1};
    const Color kGreen{0, 1, 0, 1};
    const Color kBlue{0, 0, 1, 1};
};

TEST_F(SpritePixelsTest, ASpriteCoversItsSizeInWorldUnitsFromItsPivotInItsColour) {
    MakeCamera();
    // 16 x 8 texels at 8 per unit: 2 x 1 units, pivot at the lower-left corner.
    auto sprite = WholeSprite(Bands({kWhite, kWhite}, 8, 8), 8.0f, {0, 0});
    auto* renderer = MakeSprite("Sprite", {-1.0f, -0.5f, 0}, sprite, kRed);
    EXPECT_FLOAT_EQ(renderer->size().x, 2.0f);
    EXPECT_FLOAT_EQ(renderer->size().y, 1.0f);
    DrawFrame();
    EXPECT_TRUE(Near(At({-0.9f, -0.4f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.9f, 0.4f, 0}), kRed));
    EXPECT_TRUE(Near(At({1.2f, 0.0f, 0}), kSky));
    EXPECT_TRUE(Near(At({0.0f, 0.7f, 0}), kSky));
    EXPECT_TRUE(Near(At({-1.2f, -0.6f, 0}), kSky));
}

TEST_F(SpritePixelsTest, FlippingMirrorsThePictureAcrossThePivot) {
    struct Case {
        bool flipX, flipY;
        Color right, top;
    };
    // Left half red and right half blue, as drawn unflipped; a second sprite shows the rows.
    for (const Case& c : {Case{false, false, kBlue, kGreen}, Case{true, true, kRed, kRed}}) {
        SCOPED_TRACE(c.flipX);
        MakeCamera();
        auto* columns = MakeSprite("Columns", {-1.5f, 0, 0},
                                   WholeSprite(Bands({kRed, kBlue}, 8, 8), 8.0f), kWhite);
        columns->flipX = c.flipX;
        // Bottom red, top green: the band texture turned into rows by a sprite of its own.
        auto rows = std::make_shared<engine::Texture2D>(8, 16);
        rows->filterMode = engine::FilterMode::Point;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 16; ++y) rows->SetPixel(x, y, y < 8 ? kRed : kGreen);
        rows->Apply();
        auto* stacked = MakeSprite("Rows", {1.5f, 0, 0}, WholeSprite(rows, 8.0f), kWhite);
        stacked->flipY = c.flipY;
        DrawFrame();
        EXPECT_TRUE(Near(At({-1.5f + 0.5f, 0, 0}), c.right));
        EXPECT_TRUE(Near(At({1.5f, 0.5f, 0}), c.top));
        engine::EngineObject::DestroyImmediate(columns->gameObject());
        engine::EngineObject::DestroyImmediate(stacked->gameObject());
        engine::EngineObject::DestroyImmediate(m_camera->gameObject());
    }
}

TEST_F(SpritePixelsTest, TheHigherSortingOrderDrawsOverTheLowerWhateverTheDistance) {
    struct Case {
        int redOrder, blueOrder;
        Color expected;
    };
    for (const Case& c : {Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{0, 0, kBlue}}) {
        SCOPED_TRACE(c.redOrder - c.blueOrder);
        MakeCamera();
        // Blue is nearer the camera: back to front, it draws last when the orders tie.
        auto* red = MakeSquare("Red", {0, 0, 2}, kRed, 2.0f);
        auto* blue = MakeSquare("Blue", {0.5f, 0, 1}, kBlue, 2.0f);
        red->sortingOrder = c.redOrder;
        blue->sortingOrder = c.blueOrder;
        DrawFrame();
        EXPECT_TRUE(Near(At({0.2f, 0, 0}), c.expected));
        EXPECT_TRUE(Near(At({-0.8f, 0, 0}), kRed));
        EXPECT_TRUE(Near(At({1.3f, 0, 0}), kBlue));
        engine::EngineObject::DestroyImmediate(red->gameObject());
        engine::EngineObject::DestroyImmediate(blue->gameObject());
        engine::EngineObject::DestroyImmediate(m_camera->gameObject());
    }
}

TEST_F(SpritePixelsTest, AHalfTransparentSpriteBlendsOverWhatIsBehindIt) {
    MakeCamera();
    MakeSquare("Back", {0, 0, 1}, kRed, 2.0f);
    MakeSquare("Front", {0, 0, 0}, Color{0, 0, 1, 0.5f}, 1.0f)->sortingOrder = 1;
    DrawFrame();
    EXPECT_TRUE(Near(At({0, 0, 0}), Color{0.5f, 0, 0.5f, 1}, 3.0f / 255.0f));
    // The opaque picture stays opaque under it.
    EXPECT_NEAR(At({0, 0, 0}).a, 1.0f, 1.0f / 255.0f);
    EXPECT_TRUE(Near(At({0.8f, 0, 0}), kRed));
}

// A mask 2 x 1 units at the origin: its left half has texel alpha 0.25, its right half 0.75.
// Behind it a green sprite of 4 x 2 units that meets the mask as the case says.
struct MaskCase {
    float cutoff;
    SpriteMaskInteraction interaction;
    bool left, right, beyond;  // whether green shows in each half of the mask and beside it
};

std::string MaskCaseName(const ::testing::TestParamInfo<MaskCase>& info) {
    static const char* const kKinds[] = {"Ignoring", "Inside", "Outside"};
    return std::string(kKinds[static_cast<int>(info.param.interaction)]) + "Cutoff" +
           std::to_string(static_cast<int>(info.param.cutoff * 100.0f + 0.5f));
}

class SpriteMaskPixelsTest : public SpritePixelsTest,
                             public ::testing::WithParamInterface<MaskCase> {};

TEST_P(SpriteMaskPixelsTest, TheMaskAreaIsWhereItsAlphaIsAboveTheCutoff) {
    const MaskCase& c = GetParam();
    MakeCamera();
    auto* maskObject = engine::GameObject::Create("Mask");
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = WholeSprite(Bands({Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0.75f}}, 8, 8), 8.0f);
    mask->alphaCutoff = c.cutoff;
    MakeSquare("Green", {0, 0, 1}, kGreen, 4.0f)->maskInteraction = c.interaction;
    // A sprite that ignores masks is drawn everywhere it lies.
    MakeSquare("Plain", {0, 1.8f, 0.5f}, kRed, 0.4f);
    DrawFrame();
    EXPECT_TRUE(Near(At({-0.5f, 0, 0}), c.left ? kGreen : kSky));
    EXPECT_TRUE(Near(At({0.5f, 0, 0}), c.right ? kGreen : kSky));
    EXPECT_TRUE(Near(At({1.5f, 0.5f, 0}), c.beyond ? kGreen : kSky));
    EXPECT_TRUE(Near(At({0, 1.8f, 0}), kRed));
}

INSTANTIATE_TEST_SUITE_P(
    CutoffsAndInteractions, SpriteMaskPixelsTest,
    ::testing::Values(MaskCase{0.1f, SpriteMaskInteraction::VisibleInsideMask, true, true, false},
                      MaskCase{0.5f, SpriteMaskInteraction::VisibleInsideMask, false, true, false},
                      MaskCase{1.0f, SpriteMaskInteraction::VisibleInsideMask, false, false, false},
                      MaskCase{0.1f, SpriteMaskInteraction::VisibleOutsideMask, false, false, true},
                      MaskCase{0.5f, SpriteMaskInteraction::VisibleOutsideMask, true, false, true},
                      MaskCase{0.5f, SpriteMaskInteraction::None, true, true, true}),
    MaskCaseName);

TEST_F(SpritePixelsTest, AMaskThatIsSwitchedOffHidesEverySpriteVisibleOnlyInsideIt) {
    MakeCamera();
    auto* maskObject = engine::GameObject::Create("Mask");
    auto* mask = maskObject->AddComponent<engine::SpriteMask>();
    mask->sprite = WholeSprite(Bands({kWhite}, 8, 8), 8.0f);
    mask->alphaCutoff = 0.0f;
    MakeSquare("Green", {0, 0, 1}, kGreen, 4.0f)->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    DrawFrame();
    EXPECT_TRUE(Near(At({0, 0, 0}), kGreen));
    maskObject->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Near(At({0, 0, 0}), kSky));
}

// Two stacked layers, each cut by its own mask: the front (red) layer's mask keeps only the
// left half of the picture, the back (blue) layer's mask all of it. With custom ranges each mask
// acts on its own layer alone, so the back layer shows on the right; without, the union of the
// masks lets the front layer cover everything.
TEST_F(SpritePixelsTest, AMaskWithACustomRangeCutsOnlyTheSpritesInItsRange) {
    for (const bool ranged : {true, false}) {
        SCOPED_TRACE(ranged ? "ranged" : "union");
        MakeCamera();
        auto* frontMask =
            engine::GameObject::Create("FrontMask")->AddComponent<engine::SpriteMask>();
        frontMask->transform()->SetPosition({-1.0f, 0, 0});
        frontMask->sprite = WholeSprite(Bands({kWhite}, 8, 8), 8.0f / 2.0f);  // 2 x 2
        frontMask->alphaCutoff = 0.0f;
        auto* backMask = engine::GameObject::Create("BackMask")->AddComponent<engine::SpriteMask>();
        backMask->sprite = WholeSprite(Bands({kWhite, kWhite}, 8, 8), 8.0f / 2.0f);  // 4 x 2
        backMask->alphaCutoff = 0.0f;
        if (ranged) {
            frontMask->isCustomRangeActive = backMask->isCustomRangeActive = true;
            frontMask->backSortingOrder = 0;
            frontMask->frontSortingOrder = 1;
            backMask->backSortingOrder = -1;
            backMask->frontSortingOrder = 0;
        }
        auto* front = MakeSquare("Front", {0, 0, 1}, kRed, 4.0f);
        front->sortingOrder = 1;
        front->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        auto* back = MakeSquare("Back", {0, 0, 2}, kBlue, 4.0f);
        back->sortingOrder = 0;
        back->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        DrawFrame();
        EXPECT_TRUE(Near(At({-1.0f, 0, 0}), kRed));
        EXPECT_TRUE(Near(At({1.0f, 0, 0}), ranged ? kBlue : kRed));
        EXPECT_TRUE(Near(At({0, 1.5f, 0}), kSky));  // outside both masks
        for (engine::Component* c :
             std::initializer_list<engine::Component*>{frontMask, backMask, front, back, m_camera})
            engine::EngineObject::DestroyImmediate(c->gameObject());
    }
}

}  // namespace
