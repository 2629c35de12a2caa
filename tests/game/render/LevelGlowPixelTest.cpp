// The level's full-screen glows as the screen shows them: pixel probes at points of the screen
// that no note, lane or rider covers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Texture2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "game/GameSceneFixture.h"
#include "game/GameShapes.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/run/LevelEffects.h"
#include "game/run/LevelManager.h"
#include "support/RenderFixture.h"

using testing_support::SaveScreen;

namespace {

using engine::Color;
using Game::GamePalette;
using Game::LevelEffects;

bool Near(const Color& a, const Color& b, float eps = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
           std::fabs(a.b - b.b) <= eps;
}

// `over` blended by `alpha` over `under`, worked out apart from the renderer.
Color Over(const Color& under, const Color& over, float alpha) {
    return {under.r * (1 - alpha) + over.r * alpha, under.g * (1 - alpha) + over.g * alpha,
            under.b * (1 - alpha) + over.b * alpha, 1.0f};
}

class LevelGlowPixelTest : public game_test::GameSceneTest {
  protected:
    LevelGlowPixelTest() { testing_support::ResetRendering(); }
    ~LevelGlowPixelTest() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }
    void SetUp() override {
        ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        run = Game::GameScene::RunData();
        ASSERT_NE(run, nullptr);
        Step();
        level = run->levelManager;
        ASSERT_NE(level, nullptr);
    }

    void Step() { E().Step(1.0f / 60.0f); }
    // The first launch's run enters its backdrop, whose layers wipe to their first step: the
    // corners keep one colour once that is over.
    void Settle() {
        for (int i = 0; i < 180; ++i) Step();
    }
    void Draw() {
        engine::RenderPipeline::RequestScreen();
        Step();
    }
    // Two points by the top corners of the screen: the stage's backdrop there (or the camera's
    // background without one), whatever the run shows.
    static Color Probe(int which) {
        const int w = engine::ScreenPixels::width(), h = engine::ScreenPixels::height();
        return which == 0 ? engine::ScreenPixels::GetPixel(8, h - 8)
                          : engine::ScreenPixels::GetPixel(w - 8, h - 8);
    }
    static std::string Describe(const Color& c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
               ")";
    }

    Game::LevelManager* level = nullptr;
};

TEST_F(LevelGlowPixelTest, ATapHitTintsTheScreenAndTheTintIsGoneThreeQuartersOfASecondLater) {
    Settle();
    Draw();
    const Color base[2] = {Probe(0), Probe(1)};
    auto* tap = QuillbeamGames::ObjectPoolManager::GetObject<Game::NoteBehaviour_Tap>(
        run->noteObjectTemplate_tap, engine::Vector3::Zero(), engine::Quaternion::Identity(),
        nullptr);
    ASSERT_NE(tap, nullptr);
    level->OnNoteHit(engine::Vector3::Zero(), tap, true);
    Draw();
    SaveScreen("tap-glow");
    // Near full strength in the first frame: the pink at almost half alpha over the background.
    const float alpha = level->tapGlow->color().a;
    ASSERT_GT(alpha, 0.45f);
    for (int p : {0, 1}) {
        const Color want = Over(base[p], LevelEffects::kTapGlowColor, alpha);
        EXPECT_TRUE(Near(Probe(p), want)) << Describe(Probe(p)) << " want " << Describe(want);
        EXPECT_GT(Probe(p).r, base[p].r + 0.3f);
    }
    for (int i = 0; i < 44; ++i) Step();
    Draw();  // the 46th frame of the fade: 0.77 s after the hit
    SaveScreen("tap-glow-gone");
    for (int p : {0, 1}) EXPECT_TRUE(Near(Probe(p), base[p])) << Describe(Probe(p));
}

TEST_F(LevelGlowPixelTest, ThePathGlowWashesTheScreenWhileTheRiderSurfs) {
    Settle();
    Draw();
    const Color base[2] = {Probe(0), Probe(1)};
    level->PathGlow(true);
    Draw();
    SaveScreen("path-glow");
    for (int p : {0, 1}) {
        const Color want =
            Over(base[p], LevelEffects::kPathGlowColor, LevelEffects::kPathGlowColor.a);
        EXPECT_TRUE(Near(Probe(p), want)) << Describe(Probe(p)) << " want " << Describe(want);
        EXPECT_GT(Probe(p).g, base[p].g + 0.1f);
    }
    for (int i = 0; i < 17; ++i) Step();
    Draw();  // 0.3 s without a path hit
    for (int p : {0, 1}) EXPECT_TRUE(Near(Probe(p), base[p])) << Describe(Probe(p));
}

}  // namespace
