#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "game/GameScene.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/AutoplayDriver.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

// The whole game scene on the shipped content, played by the autoplay player.
class AutoplayRun : public game_test::GameTest {
protected:
    AutoplayRun() { Reset(); }
    ~AutoplayRun() override { Reset(); }
    static void Reset() {
        QuillbeamGames::ObjectPoolManager::ResetForTests();
        QuillbeamGames::GlobalTimer::ResetForTests();
        QuillbeamGames::RoutineManager::ResetForTests();
        Game::NoteAgent::AllNoteBehaviourBase.clear();
        Game::NoteBehaviour_Tap::ClearList();
        Game::Player::ResetStatics();
        Game::AudioController::ResetStatics();
        MainGamePlayData::isGameReady = false;
        MainGamePlayData::currentSongData = nullptr;
        MainGamePlayData::isContinueResult.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Boots the scene, waits for the library, plays `songId` and returns when the run has
    // ended and the lobby is back (or after `maxFrames`).
    bool Play(const std::string& songId, bool firstLaunch, int maxFrames = 60 * 120) {
        Game::GameSceneSettings settings;
        if (firstLaunch) {
            settings.defaultSongID = songId;  // the first launch plays the default song by itself
        } else {
            provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
        }
        Game::GameScene::Register(E(), settings);
        E().LoadScene(Game::GameScene::kName);
        app = ApplicationController::Instance;
        run = Game::GameScene::RunData();
        if (!app || !run) return false;
        autoplay = Game::AutoplayDriver::Install(E(), *run);
        bool started = false, ended = false;
        auto token = MainGamePlayData::OnRunEnded.Add([&] { ended = true; });
        for (int frame = 0; frame < maxFrames; ++frame) {
            E().Step(1.0f / 60.0f);
            if (!started && run->songsaveDataManager->IsInit &&
                app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby && !app->IsInGame()) {
                song = run->songsaveDataManager->GetSongData(songId);
                if (!song) break;
                run->StartBattle(song, false);
                started = true;
            } else if (!started && app->IsInGame()) {
                song = MainGamePlayData::currentSongData;
                started = true;
            }
            if (app->GetGamePlayController()->IsContinueing() && !MainGamePlayData::isContinueResult) {
                MainGamePlayData::isContinueResult = true;
                ++continues;
            }
            if (app->CurrentGameState() == ApplicationController::GameState::Result && !run->resultPageEnd) {
                run->MarkResultPageEnd();
            }
            if (ended && app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby) break;
        }
        MainGamePlayData::OnRunEnded.Remove(token);
        return ended;
    }

    ApplicationController* app = nullptr;
    MainGamePlayData* run = nullptr;
    Game::RuntimeSongData* song = nullptr;
    std::shared_ptr<Game::AutoplayDriver> autoplay;
    int continues = 0;
};

class EveryShippedChart : public AutoplayRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShippedChart, EndsWithAFullComboAndTheFullScore) {
    // Half the songs through the first launch, half chosen in the lobby of a later launch.
    const std::string id = GetParam();
    ASSERT_TRUE(Play(id, id.back() == '1'));
    ASSERT_NE(song, nullptr);
    const auto& result = run->LastGameResultInfo;
    EXPECT_EQ(result.songData, song);
    EXPECT_TRUE(result.isFullCombo);
    EXPECT_EQ(result.score, 100000);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(run->heartCount, MainGamePlayData::heartCountMax);
    // The best score is kept in the song's record.
    EXPECT_FLOAT_EQ(song->score, 100000.0f);
    EXPECT_TRUE(MainGamePlayData::isLastGameHighScore);
    EXPECT_EQ(result.currency.amount, MainGamePlayData::sodaCount);
}

std::vector<std::string> ShippedSongs() {
    std::vector<std::string> ids;
    for (const char* pack : {"EDM", "Chill", "Rock"}) {
        for (const char* type : {"A", "B", "C"}) {
            for (int k = 1; k <= 2; ++k) ids.push_back(std::string(pack) + "_" + type + "_0" + std::to_string(k));
        }
    }
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Content, EveryShippedChart, ::testing::ValuesIn(ShippedSongs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
