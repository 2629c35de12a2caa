/*
 * Plays a head draw in the shipped game's lobby, from the draw through the reward overlay and the
 * message box to the worn skin. The draw must put its prize on the overlay before the currency
 * change is announced, and the head must stay unworn until the box is confirmed. Since the screens
 * advance with the frames, the test steps the game until each one is ready before it taps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/GameSceneFixture.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_MessageBox.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/stage/SceneObjectStateManager.h"
#include "viewsystem/ViewController.h"

namespace {

using Game::PlayerSkinData;
using Game::SkinKind;
using QuillbeamGames::GameSystem::ApplicationController;

// The shipped game in its lobby on a later launch.
class SkinLobbyDraw : public game_test::GameSceneTest {
  protected:
    // The flag has to be written before the scene loads, so that the launch counts as a later one
    // and leads to the lobby. The condition tests run and the controller for null first, because
    // they may not exist in the early frames.
    bool BootToLobby() {
        provider->SetInt(Game::MainGamePlayData::firstTimeFlag, 0);
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        app = ApplicationController::Instance;
        run = Game::GameScene::RunData();
        return StepUntil([this] {
            auto* c = ViewSystem::ViewController::Instance.Get();
            return run && run->songsaveDataManager->IsInit && c && c->IsReady() &&
                   app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby;
        });
    }
    // The condition is tested before each frame and once more after the last, so a state reached
    // on the final step still counts. At the default limit that is up to 600 frames and 601 tests.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            ui.StepFrames(1);
        }
        return done();
    }
};

TEST_F(SkinLobbyDraw, TheOverlayShowsTheDrawnSkinBeforeTheCoinsGoAndConfirmWearsIt) {
    ASSERT_TRUE(BootToLobby());
    auto* skins = PlayerSkinData::Current();
    ASSERT_NE(skins, nullptr);
    auto* coins = app->GetAssetLifeCycle<Game::CurrencySystem>();
    auto* overlay =
        ViewSystem::ViewController::Instance.Get()->GetInjectionInstance<Game::UI_GetReward>();
    ASSERT_NE(overlay, nullptr);
    // What the overlay holds when the coins change.
    std::string shownAtPayment = "nothing";
    // The callback writes to a local by reference, so it is removed right after the draw, before
    // later coin changes could overwrite the recorded value.
    auto token = coins->OnCurrencyChange.Add([&] {
        shownAtPayment =
            overlay->currentPrizes.empty() ? "no prize" : overlay->currentPrizes.front().iconSprite;
    });
    ASSERT_TRUE(skins->GachaHead());
    coins->OnCurrencyChange.Remove(token);
    Game::PlayerSkinItemData* drawn = nullptr;
    // On a fresh save the draw is what unlocks a Normal head, so the unlocked one found here is
    // the prize.
    for (auto* skin : skins->Skins(SkinKind::Head))
        if (skin->unlockMethod == Game::PlayerSkinItemData::UnlockMethod::Normal &&
            skin->IsUnlock())
            drawn = skin;
    ASSERT_NE(drawn, nullptr);
    // This one comparison separates three outcomes: "nothing" means no change was announced, "no
    // prize" means it came before the overlay was filled, and the icon means the order is right.
    EXPECT_EQ(shownAtPayment, drawn->itemSprite);
    EXPECT_EQ(skins->playerStatus->CurrentHead(), "Head_00");

    // Tap the overlay away; the offer to wear the skin comes up; "Confirm" wears it.
    ASSERT_TRUE(StepUntil([] { return Game::UI_GetReward::WaitingTapTarget() != nullptr; }));
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*Game::UI_GetReward::WaitingTapTarget()));
    auto* box =
        ViewSystem::ViewController::Instance.Get()->GetInjectionInstance<Game::UI_MessageBox>();
    ASSERT_NE(box, nullptr);
    // Both the count and the pointer are checked, as the second button is dereferenced for the tap
    // below.
    ASSERT_TRUE(
        StepUntil([box] { return box->liveButtons().size() == 2 && box->liveButtons()[1]; }));
    ui.StepFrames(30);
    ASSERT_TRUE(ui.TapLiftingHeldFingers(*box->liveButtons()[1]->gameObject()));
    EXPECT_EQ(skins->playerStatus->CurrentHead(), drawn->id);
    // The preview rider in the lobby has to follow the change as well as the saved status.
    auto* preview =
        E().FindObjectsOfType<Game::SceneObjectStateManager>(true).front()->playerSkinPreview.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->currentShownHead, drawn->id);
}

}  // namespace
