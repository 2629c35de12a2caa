#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/Texture2D.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"
#include "game/GameShapes.h"
#include "support/RenderFixture.h"

namespace stage_test {

using testing_support::SaveScreen;

namespace {

using engine::Color;
using engine::Vector3;

bool Near(const Color& a, const Color& b, float eps = 2.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
           std::fabs(a.b - b.b) <= eps;
}

std::string Show(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The shipped backdrops drawn through the game's camera on a small portrait screen, without the
// game's bloom.
class StagePixelsTest : public StageTest {
  protected:
    StagePixelsTest() {
        testing_support::ResetRendering();
        engine::Screen::SetResolution(108, 192);
        controller->environmentData =
            Game::StageBuilder::LoadAll({controller, rider->transform(), nullptr});
    }
    void SetUp() override {
        ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    }
    ~StagePixelsTest() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    static Color PixelAt(float x, float y) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(x), static_cast<int>(y));
    }
    // The colour of the layer of step `k` of the current backdrop.
    Color Layer(int k) const {
        auto* mask = Current()->stepBGMasks[static_cast<size_t>(k)].Get();
        return mask->GetComponentInChildren<engine::SpriteRenderer>(true)->color;
    }
};

TEST_F(StagePixelsTest,
       TheViewOffTheStageObjectsShowsTheCurrentStepsLayerAndAStepUpWipesFromTheEdges) {
    controller->SetEnviromentSet("Purple");
    E().Step(1.0f / 60.0f);
    ASSERT_NE(Current(), nullptr);
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // Off the stage's objects: the upper corners and the top of the middle, on the layers'
    // plane (the layers reach past the view: their corners project off the screen).
    const Vector3 layerCorner = camera->WorldToScreenPoint3(
        {Game::StageBuilder::kLayerSize.x * 0.5f, Game::StageBuilder::kLayerSize.y * 0.5f,
         Game::StageBuilder::kLayerZ});
    ASSERT_GT(layerCorner.x, w);
    ASSERT_GT(layerCorner.y, h);
    const float corners[2][2] = {{1, h - 2}, {w - 2, h - 2}};
    const float top[2] = {w * 0.5f, h * 0.95f};
    DrawFrame();
    for (const auto& p : corners)
        EXPECT_TRUE(Near(PixelAt(p[0], p[1]), Layer(0))) << Show(PixelAt(p[0], p[1]));
    EXPECT_TRUE(Near(PixelAt(top[0], top[1]), Layer(0)));
    ASSERT_FALSE(Near(Layer(0), Layer(1), 0.05f));

    // Frame by frame through the step: the old layer's mask is cut from its edges inwards, so
    // the corners turn to the new layer before the middle does, never after. The fade shadow,
    // which darkens the view meanwhile, is made clear for this.
    Current()->fadeShadowOpen->color.a = 0.0f;
    controller->SetEnviromentStep(1);
    int edgesFirst = 0, middleFirst = 0;
    while (Current()->bgTransitionTween.IsActive()) {
        DrawFrame();
        const bool corner = Near(PixelAt(corners[0][0], corners[0][1]), Layer(1));
        const bool middle = Near(PixelAt(top[0], top[1]), Layer(1));
        EXPECT_TRUE(corner || Near(PixelAt(corners[0][0], corners[0][1]), Layer(0)));
        if (corner && !middle) ++edgesFirst;
        if (middle && !corner) ++middleFirst;
    }
    EXPECT_GT(edgesFirst, 0);
    EXPECT_EQ(middleFirst, 0);
    // Once the transition is over, the new layer everywhere.
    for (int i = 0; i < 60; ++i) E().Step(1.0f / 60.0f);
    DrawFrame();
    for (const auto& p : corners) EXPECT_TRUE(Near(PixelAt(p[0], p[1]), Layer(1)));
    EXPECT_TRUE(Near(PixelAt(top[0], top[1]), Layer(1))) << Show(PixelAt(top[0], top[1]));
}

TEST_F(StagePixelsTest, ANoteTakesItsBackdropsColourAndAnotherBackdropRecoloursIt) {
    auto* note = engine::GameObject::Create("Note", scene);
    note->transform()->SetPosition({1.0f, 1.0f, 8.0f});
    Game::GameShapes::ShowLaneNote(note, controller->NoteBlock_Normal);
    const Vector3 at = camera->WorldToScreenPoint3(note->transform()->position());
    Color seen[2];
    const char* ids[2] = {"Purple", "Orange"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ids[i]);
        controller->SetEnviromentSet(ids[i]);
        E().Step(1.0f / 60.0f);
        DrawFrame();
        seen[i] = PixelAt(at.x, at.y);
        auto file = Game::StageFile::Load(ids[i]);
        ASSERT_TRUE(file.has_value());
        const Color want = file->noteColors[3];  // NoteBlock_Normal
        EXPECT_TRUE(Near(seen[i], want)) << Show(seen[i]) << " for " << Show(want);
    }
    EXPECT_FALSE(Near(seen[0], seen[1], 0.1f));
}

TEST_F(StagePixelsTest, EveryShippedBackdropShowsADifferentLayerAtEveryStep) {
    const char* ids[] = {"Purple", "BlueGreen", "Orange", "RedBlack", "OldGray"};
    std::vector<Color> seen;
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        controller->SetEnviromentSet(id);
        E().Step(1.0f / 60.0f);
        ASSERT_NE(Current(), nullptr);
        ASSERT_EQ(Current()->id, id);
        const int steps = static_cast<int>(Current()->stepBGMasks.size());
        for (int k = 0; k < steps; ++k) {
            SCOPED_TRACE(k);
            controller->SetEnviromentStep(k);
            for (int i = 0; i < 60; ++i) E().Step(1.0f / 60.0f);  // past the transition
            DrawFrame();
            SaveScreen(std::string("stage-") + id + "-" + std::to_string(k));
            const Color corner = PixelAt(1, static_cast<float>(engine::Screen::height() - 2));
            EXPECT_TRUE(Near(corner, Layer(k))) << Show(corner);
            for (const Color& other : seen)
                EXPECT_FALSE(Near(corner, other, 4.0f / 255.0f)) << Show(corner);
            seen.push_back(corner);
        }
    }
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
}  // namespace stage_test
