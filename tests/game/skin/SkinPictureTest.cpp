#include <gtest/gtest.h>

#include <string>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/GameSceneFixture.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/stage/EnvironmentController.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

// The shipped game with a board paint and a head worn from an earlier session.
class SkinPictureTest : public game_test::GameSceneTest {
  protected:
    SkinPictureTest() {
        testing_support::ResetRendering();
        Game::PlayerSkinItemData_BoardPaint board;
        board.id = "BoardPaint_01";  // #FF3B3B in the shipped catalogue
        board.isUnlock = true;
        EntityToPrefs::PrefsMapper::Save(board);
        Game::PlayerSkinItemData_Head head;
        head.id = "Head_03";
        head.isUnlock = true;
        EntityToPrefs::PrefsMapper::Save(head);
        Game::PlayerSkinData::PlayerStatus worn;
        worn.head = "Head_03";
        worn.board = "BoardPaint_01";
        EntityToPrefs::PrefsMapper::Save(worn);
    }
    ~SkinPictureTest() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }

    static Color PixelAt(const Vector3& screen) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(screen.x),
                                              static_cast<int>(screen.y));
    }
};

TEST_F(SkinPictureTest, TheWornBoardPaintColoursTheBoardInAPictureOfTheRun) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    engine::Screen::SetResolution(540, 960);
    bool requested = false, probed = false;
    int readyFrames = 0;
    Color board, body;
    std::string shownHead;
    onFrame = [&] {
        if (probed || !app->IsInGame() || !Game::MainGamePlayData::isGameReady) return;
        auto* camera = engine::Camera::main();
        // Half a second into the run's page, with the rider standing at the centre.
        if (!camera || ++readyFrames < 30) return;
        if (!requested) {
            // The stage's bloom would brighten every colour: off for the probe.
            engine::Shader::SetGlobalColor(Game::EnvironmentController::globalBloomColorID(),
                                           Color(0, 0, 0, 0));
            engine::RenderPipeline::RequestScreen();
            requested = true;
            return;
        }
        probed = true;
        testing_support::SaveScreen("skin-board");
        auto* view = run->player->playerSkinView.Get();
        ASSERT_NE(view, nullptr);
        shownHead = view->currentShownHead;
        // The near face of the board beside the body, and the body's middle.
        auto* boardPart = view->boardRenderer->transform();
        board = PixelAt(camera->WorldToScreenPoint3(boardPart->TransformPoint({0.12f, 0, -0.44f})));
        auto* bodyPart = view->bodyRenderer->transform();
        body = PixelAt(camera->WorldToScreenPoint3(bodyPart->TransformPoint({0, 0, -0.13f})));
    };
    Play("EDM_A_01", true, 60 * 15);
    ASSERT_TRUE(probed) << "in game " << (app && app->IsInGame()) << " ready "
                        << Game::MainGamePlayData::isGameReady << " clock "
                        << (run ? run->gameTimeCounter : -1.0f);
    EXPECT_EQ(shownHead, "Head_03");
    // #FF3B3B, lit full on its face (the default board is #F5F5E6).
    EXPECT_GT(board.r, 0.85f);
    EXPECT_LT(board.g, 0.35f);
    EXPECT_LT(board.b, 0.35f);
    // The body keeps the default paint, orange (#FF6B24).
    EXPECT_GT(body.r, 0.85f);
    EXPECT_GT(body.g, 0.3f);
    EXPECT_LT(body.b, 0.3f);
}

}  // namespace
