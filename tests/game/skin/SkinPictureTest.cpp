#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/services/Services.h"
#include "engine/ui/Screen.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/GameSceneFixture.h"
#include "game/PageNames.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/skin/SkinPreviewCamera.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/SceneObjectStateManager.h"
#include "support/FakeCloudAnalytics.h"
#include "support/RenderFixture.h"
#include "viewsystem/ViewController.h"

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

TEST_F(SkinPictureTest, ARunLogsTheWornSetAfterItsStartAndTheLobbyPreviewWearsItAfterwards) {
    auto cloud = std::make_shared<testing_support::FakeCloudAnalytics>();
    engine::Services::SetCloudAnalytics(cloud);
    ASSERT_TRUE(Play("EDM_A_01", false));
    std::vector<std::string> events;
    std::vector<std::string> worn;
    size_t event = 0;  // parameters are kept for events only
    for (const std::string& call : cloud->calls) {
        if (call.rfind("event ", 0) != 0) continue;
        events.push_back(call.substr(6));
        if (call == "event SkinUse") {
            for (const auto& p : cloud->parameters[event])
                worn.push_back(p.name + "=" + std::get<std::string>(p.value));
        }
        ++event;
    }
    auto start = std::find(events.begin(), events.end(), "SongList_Start");
    ASSERT_NE(start, events.end());
    ASSERT_NE(start + 1, events.end());
    EXPECT_EQ(*(start + 1), "SkinUse");
    EXPECT_EQ(worn, (std::vector<std::string>{"Skin_Head=Head_03", "Skin_Body=BodyPaint_00",
                                              "Skin_Board=BoardPaint_01"}));
    auto state = E().FindObjectsOfType<Game::SceneObjectStateManager>(true);
    ASSERT_FALSE(state.empty());
    auto* preview = state.front()->playerSkinPreview.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isUIPreview);
    EXPECT_EQ(preview->currentShownHead, "Head_03");
    EXPECT_EQ(preview->currentShownBoardPaint, "BoardPaint_01");
}

TEST_F(SkinPictureTest, ThePreviewRiderIsDrawnOnlyByItsOwnCameraIntoItsTextureOnceShown) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    provider->SetInt(Game::MainGamePlayData::firstTimeFlag, 0);  // a later launch: the lobby
    Game::GameScene::Register(E(), Game::GameSceneSettings{});
    E().LoadScene(Game::GameScene::kName);
    auto* preview = Game::SkinPreviewCamera::Find();
    ASSERT_NE(preview, nullptr);
    auto* camera = preview->GetComponent<engine::Camera>();
    EXPECT_FALSE(preview->IsShown());
    EXPECT_EQ(camera->cullingMask, 1 << Game::PlayerSkinView::kPreviewLayer);
    EXPECT_EQ(engine::Camera::main()->cullingMask & (1 << Game::PlayerSkinView::kPreviewLayer), 0);
    EXPECT_EQ(engine::Resources::Load<engine::RenderTexture>(Game::SkinPreviewCamera::kTextureId),
              preview->texture());
    // Until the lobby is entered, which puts the worn set on the preview.
    auto states = E().FindObjectsOfType<Game::SceneObjectStateManager>(true);
    ASSERT_FALSE(states.empty());
    auto* view = states.front()->playerSkinPreview.Get();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 600 && view->currentShownBoardPaint.empty(); ++i) E().Step(1.0f / 60.0f);
    EXPECT_EQ(view->currentShownBoardPaint, "BoardPaint_01");
    preview->SetShown(true);
    E().Step(1.0f / 60.0f);
    auto& texture = *preview->texture();
    // The worn board paint (BoardPaint_01, red) and the body (orange) down the middle, and the
    // clear colour in a corner.
    const Color corner = texture.GetPixel(4, 4);
    EXPECT_LT(corner.a, 0.05f);
    bool red = false, orange = false;
    for (int y = 0; y < texture.descriptor().height; y += 2) {
        const Color c = texture.GetPixel(texture.descriptor().width / 2 + 60, y);
        red = red || (c.r > 0.85f && c.g < 0.35f && c.b < 0.35f);
        const Color b = texture.GetPixel(texture.descriptor().width / 2, y);
        // The lobby's bloom lifts every colour a little.
        orange = orange || (b.r > 0.85f && b.g > 0.4f && b.g < 0.7f && b.b < 0.35f);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(orange);
}

// The skin page's top area shows the preview rider in the worn set: the preview's render
// texture, drawn by the page's raw image, carries the worn board paint and the body's paint.
TEST_F(SkinPictureTest, TheSkinPageShowsThePreviewRiderInTheWornPaints) {
    ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    engine::Screen::SetResolution(1080, 1920);
    ASSERT_TRUE(BootToLibrary(true));
    ui.StepSeconds(1.0f);
    auto* nav =
        ViewSystem::ViewController::Instance->GetInjectionInstance<Game::UI_NavigationBar>();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->GoToPage(Game::PageNames::kSkin));
    ui.StepSeconds(1.5f);
    ASSERT_EQ(ViewSystem::ViewController::Instance->currentViewPage->name, Game::PageNames::kSkin);
    auto* preview = Game::SkinPreviewCamera::Find();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    const auto area = ui.ScreenRect(Game::PageNames::kSkin, "Skin", "Preview");
    ASSERT_TRUE(area.has_value());
    // Bloom off, as in the run's picture, so the paints read as they are.
    engine::Shader::SetGlobalColor(Game::EnvironmentController::globalBloomColorID(),
                                   Color(0, 0, 0, 0));
    engine::RenderPipeline::RequestScreen();
    E().Step(1.0f / 60.0f);
    testing_support::SaveScreen("skin-page-preview");
    int red = 0, orange = 0;
    for (int y = 0; y < 1920; y += 3) {
        for (int x = 0; x < 1080; x += 3) {
            const Color c = engine::ScreenPixels::GetPixel(x, y);
            const bool isRed = c.r > 0.8f && c.g < 0.35f && c.b < 0.35f;
            const bool inside =
                x >= area->x && x < area->xMax() && y >= area->y && y < area->yMax();
            if (!inside) continue;
            red += isRed;
            orange += c.r > 0.8f && c.g > 0.3f && c.g < 0.7f && c.b < 0.3f;
        }
    }
    // The board (#FF3B3B) and the body (#FF6B24) inside the preview's rectangle.
    EXPECT_GT(red, 20);
    EXPECT_GT(orange, 20);
}

}  // namespace
