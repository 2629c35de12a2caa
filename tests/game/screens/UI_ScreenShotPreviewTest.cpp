// The result page's GIF preview and the share overlay's button, through a whole run of the game
// scene with its pages: the preview loops the run's frames where the page shows it, grows while
// the share overlay is up, and the button sends the saved file to the share sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/DataAsset.h"
#include "engine/DeviceBridge.h"
#include "engine/OfflineDevice.h"
#include "engine/RuntimePlatform.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/RenderTexture.h"
#include "game/GameSceneFixture.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_ScreenShotPreview.h"
#include "game/services/GifManager.h"
#include "game/songs/NormalNoteData.h"
#include "support/RenderFixture.h"

namespace {

using Game::GifManager;
using game_test::ApplicationController;

class ScreenShotPreviewTest : public game_test::GameSceneTest {
  protected:
    ScreenShotPreviewTest() { testing_support::ResetRendering(); }
    ~ScreenShotPreviewTest() override { testing_support::ResetRendering(); }

    // Plays a song of normal notes every two seconds up to `lastNote` with the autoplay player
    // and stops once the result page shows its preview (or after the page's first second
    // without it); false when the result page never came.
    bool PlayToResult(float lastNote) {
        provider->SetInt("TutorialStep_Normal", 1);
        if (!BootToLibrary(true)) return false;
        chart = std::make_shared<Game::RuntimeSongData>();
        chart->id = chart->title = "Test_Preview";
        chart->bpm = 120;
        chart->noteMinShowTime = 1.5f;
        chart->songPackType = Game::SongPackType::A;
        for (float t = 1.0f; t <= lastNote; t += 2.0f)
            chart->normalNoteDatas.emplace_back(t, Game::NormalNoteTrack::Center);
        chart->song(engine::AudioClip::Create("silence", 48000 * (static_cast<int>(lastNote) + 15),
                                              1, 48000));
        autoplay = Game::AutoplayDriver::Install(E(), *run);
        run->StartBattle(chart.get(), false);
        int resultFrames = 0;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            E().Step(1.0f / 60.0f);
            if (app->CurrentGameState() != ApplicationController::GameState::Result) continue;
            if (!ui.StateOf(Game::PageNames::kResult, "Result").showed) continue;
            if (ui.StateOf(Game::PageNames::kResult, "ScreenShotPreview").showed ||
                ++resultFrames > 60) {
                if (autoplay) autoplay->Stop();
                return true;
            }
        }
        return false;
    }
    GifManager* Gif() const { return run->gifManager; }
    Game::UI_ScreenShotPreview* Preview() const {
        auto* o = ui.Find(Game::PageNames::kResult, "ScreenShotPreview");
        return o ? o->GetComponent<Game::UI_ScreenShotPreview>() : nullptr;
    }
    engine::Vector2 PanelSize() const {
        auto* p = Preview();
        return p && p->panelTransform.Get() ? p->panelTransform->sizeDelta() : engine::Vector2{};
    }

    std::shared_ptr<Game::RuntimeSongData> chart;
};

TEST_F(ScreenShotPreviewTest, TheResultPageLoopsTheRunsFramesAndTheShareButtonSendsTheSavedGif) {
    ASSERT_TRUE(PlayToResult(61.0f));
    auto* preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Gif()->IsGifAvailable());
    const auto frames = Gif()->recorder->Frames();
    ASSERT_EQ(frames.size(), 75u);
    // The spinner shows until the frames are ready, half a second after the show.
    ui.StepSeconds(0.6f);
    EXPECT_FALSE(preview->loading->activeSelf());
    EXPECT_EQ(preview->target->texture(), GifManager::kPreviewTextureId);
    EXPECT_EQ(PanelSize(), Game::UI_ScreenShotPreview::kSizeSmall);

    // What the player sees: the preview's picture is the shown frame's. Probed at the logo, a
    // flat plate at 20% from the left and the bottom of every frame.
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("ResultGifPreview");
    auto shown = engine::Resources::Load<engine::RenderTexture>(GifManager::kPreviewTextureId);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(std::find(frames.begin(), frames.end(), shown), frames.end());
    const auto rect = ui.ScreenRect(Game::PageNames::kResult, "ScreenShotPreview", "Panel/Target");
    ASSERT_TRUE(rect);
    const engine::Color onScreen =
        engine::ScreenPixels::GetPixel(static_cast<int>(rect->x + 0.2f * rect->width),
                                       static_cast<int>(rect->y + 0.2f * rect->height));
    const engine::Color inFrame = shown->GetPixel(static_cast<int>(0.2f * shown->width()),
                                                  static_cast<int>(0.2f * shown->height()));
    EXPECT_GT(inFrame.r, 0.8f);  // the logo's gold, not the stage's night
    EXPECT_NEAR(onScreen.r, inFrame.r, 0.05f);
    EXPECT_NEAR(onScreen.g, inFrame.g, 0.05f);
    EXPECT_NEAR(onScreen.b, inFrame.b, 0.05f);

    // The preview opens the share overlay and grows while it is up.
    ASSERT_TRUE(ui.Tap(Game::PageNames::kResult, "ScreenShotPreview", "Panel/Button"));
    ui.StepSeconds(0.5f);
    EXPECT_TRUE(ui.StateOf(Game::PageNames::kShare, "Share").showed);
    EXPECT_EQ(PanelSize(), Game::UI_ScreenShotPreview::kSizeBig);
    Gif()->recorder->WaitForSave();
    const std::string path = Gif()->GetGifPath();
    ASSERT_NE(path, "");
    // The share sheet is the phone's.
    engine::SetRuntimePlatform(engine::RuntimePlatform::Android);
    const size_t before = engine::DeviceBridge::Offline().Shares().size();
    ASSERT_TRUE(ui.Tap(Game::PageNames::kShare, "Share", "ShareBtn"));
    const auto& shares = engine::DeviceBridge::Offline().Shares();
    ASSERT_EQ(shares.size(), before + 1);
    EXPECT_EQ(shares.back().mediaPath, path);
    EXPECT_EQ(shares.back().subject, "Rider");
    EXPECT_EQ(shares.back().message, "Watch my run in Rider!");
    EXPECT_EQ(shares.back().shareType, 1);
    // Closed again, the preview is small.
    ASSERT_TRUE(ui.Tap(Game::PageNames::kShare, "Share", "Close"));
    ui.StepSeconds(0.6f);
    EXPECT_EQ(PanelSize(), Game::UI_ScreenShotPreview::kSizeSmall);
}

TEST_F(ScreenShotPreviewTest, AfterARunWithNoGifThePreviewLeavesAndSharingSendsNothing) {
    ASSERT_TRUE(PlayToResult(20.0f));
    ui.StepSeconds(1.0f);
    const auto state = ui.StateOf(Game::PageNames::kResult, "ScreenShotPreview");
    EXPECT_FALSE(state.showed && !state.leaving);
    EXPECT_FALSE(Gif()->IsGifAvailable());
    engine::SetRuntimePlatform(engine::RuntimePlatform::Android);
    const size_t before = engine::DeviceBridge::Offline().Shares().size();
    Game::UIManager::Current()->OnShareClick(nullptr);
    EXPECT_EQ(engine::DeviceBridge::Offline().Shares().size(), before);
    EXPECT_TRUE(log.sink->Contains("nothing is shared"));
}

}  // namespace
