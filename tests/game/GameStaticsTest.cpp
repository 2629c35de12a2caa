/*
 * Pins down the full reach of GameStatics::Reset, which has to return static state of the game and
 * of the engine layer under it to start-up values. The one test runs in three steps: it moves each
 * static off its start-up value, calls Reset once, then reads them all back. A static added to
 * Reset needs a line in both halves, since a check without a changed value beforehand would pass
 * even if Reset did nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameFixture.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/RenderPipeline.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameStatics.h"
#include "game/audio/BPMController.h"
#include "game/player/Player.h"
#include "game/render/RefractionSwitch.h"
#include "game/render/ShaderPropertiesController.h"
#include "game/render/VFXLevelSwitch.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"

namespace {

using Game::MainGamePlayData;

class GameStaticsTest : public game_test::GameTest {};

TEST_F(GameStaticsTest, ResetPutsTheRunsAndTheLayersStaticsBackToTheirStartUpValues) {
    // The song lives on this test's stack, so the static pointer to it must be cleared before the
    // test returns or it would dangle.
    Game::RuntimeSongData song;
    MainGamePlayData::currentSongData = &song;
    MainGamePlayData::isGameReady = true;
    // An optional: after the reset it must hold no value at all, which is different from holding
    // false.
    MainGamePlayData::isContinueResult = true;
    MainGamePlayData::isLastGameHighScore = true;
    bool heard = false;
    // The listener writes to a local by reference. Invoking the event after the reset shows
    // whether it is still attached.
    MainGamePlayData::OnRunEnded.Add([&] { heard = true; });
    Game::Player::SetTutorialClosed(true);
    Game::Player::globalPathAddLight = 3.0f;
    Game::Player::isInvincibleWhileEasy = false;
    Game::BPMController::BPMFreshHold = 90.0f;
    Game::SongSaveDataManager::loadedSongCount = 7;
    EntityToPrefs::PrefsProvider::hasKeyChange = true;
    // A null entry is enough here, because only the emptiness of the list is checked later.
    Game::VFXLevelSwitch::switchs.emplace_back(nullptr);
    Game::RefractionSwitch::isShow = true;
    Game::ShaderPropertiesController::GetID(
        Game::ShaderPropertiesController::ShaderProperty::_Invert);
    engine::RenderPipeline::SetAsset(std::make_shared<engine::RenderPipelineAsset>());
    engine::LocalizationManager::SetTableFolder("/nonexistent");
    engine::LocalizationManager::SetCurrentLanguage("French");
    engine::LocalizationManager::OnLocalizeEvent().Add([] {});
    engine::LanguageTable english;
    english.Set("Test/SetByHand", "by hand");
    // The entry goes into the English table although French is current. English is current again
    // after the reset, so a table that survived would be found by the last check.
    engine::LocalizationManager::SetTable("English", english);

    Game::GameStatics::Reset();

    EXPECT_EQ(MainGamePlayData::currentSongData, nullptr);
    EXPECT_FALSE(MainGamePlayData::isGameReady);
    EXPECT_FALSE(MainGamePlayData::isContinueResult.has_value());
    EXPECT_FALSE(MainGamePlayData::isLastGameHighScore);
    MainGamePlayData::OnRunEnded.Invoke();
    EXPECT_FALSE(heard);  // its listeners are gone
    EXPECT_FALSE(Game::Player::isTutorialClosed());
    EXPECT_EQ(Game::Player::globalPathAddLight, 0.0f);
    EXPECT_TRUE(Game::Player::isInvincibleWhileEasy);
    EXPECT_EQ(Game::BPMController::BPMFreshHold, 128.0f);
    EXPECT_EQ(Game::SongSaveDataManager::loadedSongCount, 0);
    EXPECT_FALSE(EntityToPrefs::PrefsProvider::hasKeyChange);
    EXPECT_TRUE(Game::VFXLevelSwitch::switchs.empty());
    EXPECT_FALSE(Game::RefractionSwitch::isShow);
    EXPECT_TRUE(Game::ShaderPropertiesController::query.empty());
    EXPECT_EQ(engine::RenderPipeline::asset(), nullptr);
    EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "English");
    EXPECT_FALSE(engine::LocalizationManager::OnLocalizeEvent().HasListeners());
    // The start-up folder is not spelled out; it is enough that the folder set above is gone.
    EXPECT_NE(engine::LocalizationManager::TableFolder(), "/nonexistent");
    EXPECT_FALSE(engine::LocalizationManager::TryGetTranslation("Test/SetByHand"));
}

}  // namespace
