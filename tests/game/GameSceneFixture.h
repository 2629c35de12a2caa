#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/AudioClip.h"
#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "game/GameScene.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/AutoplayDriver.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_MessageBox.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "support/UiDriver.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"

namespace game_test {

using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

// The whole game scene on the shipped content, with a frame loop that answers the continue
// prompt and leaves the result page as the screens will.
class GameSceneTest : public game_test::GameTest {
  protected:
    // While the scene is still there.
    ~GameSceneTest() override { Game::GameStatics::Reset(); }

    // A later launch: boots the scene and steps frames until the song library is ready (ten
    // seconds at most); false when it did not load.
    bool BootToLibrary(bool screens) {
        provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
        Game::GameSceneSettings settings;
        settings.withScreens = screens;
        Game::GameScene::Register(E(), settings);
        E().LoadScene(Game::GameScene::kName);
        app = ApplicationController::Instance;
        run = Game::GameScene::RunData();
        for (int frame = 0; frame < 600 && run && !run->songsaveDataManager->IsInit; ++frame)
            E().Step(1.0f / 60.0f);
        return run && run->songsaveDataManager->IsInit;
    }

    // Boots the scene, waits for the library, plays `songId` (or, when `makeSong` is set, the
    // song it makes once the library is ready) with the autoplay player unless `useAutoplay` is
    // false, and returns whether the run ended with the lobby back within `maxFrames`.
    bool Play(const std::string& songId, bool firstLaunch, int maxFrames = 60 * 120) {
        Game::GameSceneSettings settings;
        settings.withScreens = withScreens;
        if (firstLaunch) {
            settings.defaultSongID = songId;  // the first launch plays the default song by itself
        } else {
            // A later launch: the first run has taught the normal notes (unless a test says not).
            provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
            if (normalLessonDoneLater) provider->SetInt("TutorialStep_Normal", 1);
        }
        Game::GameScene::Register(E(), settings);
        E().LoadScene(Game::GameScene::kName);
        app = ApplicationController::Instance;
        run = Game::GameScene::RunData();
        if (!app || !run) return false;
        if (useAutoplay) autoplay = Game::AutoplayDriver::Install(E(), *run);
        bool started = false, ended = false;
        auto token = MainGamePlayData::OnRunEnded.Add([&] { ended = true; });
        for (int frame = 0; frame < maxFrames; ++frame) {
            E().Step(1.0f / 60.0f);
            if (!started && run->songsaveDataManager->IsInit &&
                app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby &&
                !app->IsInGame()) {
                song = makeSong ? makeSong() : run->songsaveDataManager->GetSongData(songId);
                if (!song) break;
                run->StartBattle(song, battle);
                started = true;
            } else if (!started && app->IsInGame()) {
                song = MainGamePlayData::currentSongData;
                started = true;
            }
            if (app->GetGamePlayController()->IsContinueing() &&
                !MainGamePlayData::isContinueResult) {
                clockAtPrompt.push_back(run->gameTimeCounter);
                MainGamePlayData::isContinueResult = acceptContinue;
                ++continues;
            }
            if (onFrame) onFrame();
            if (withScreens && answerPages) AnswerPages();
            if (app->CurrentGameState() == ApplicationController::GameState::Result &&
                !run->resultPageEnd) {
                run->MarkResultPageEnd();
            }
            if (ended &&
                app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby)
                break;
        }
        MainGamePlayData::OnRunEnded.Remove(token);
        return ended;
    }

    // What a player presses on the pages the run opens, once a page has been up for half a
    // second: the first death's box "Confirm" and the tap lesson's close button, each a tap where
    // it is drawn with the held fingers lifted for it (four frames stepped here).
    void AnswerPages() {
        auto* c = ViewSystem::ViewController::Instance.Get();
        if (!c || !c->IsReady()) return;
        const auto up = [c](const char* page, int& frames) {
            if (!c->IsViewPageExsit(page) || !c->IsOverPageLive(page, false)) {
                frames = 0;
                return false;
            }
            return ++frames > kReadingFrames;
        };
        if (up(Game::UI_MessageBox::kPage, m_boxFrames)) {
            auto* box = c->GetInjectionInstance<Game::UI_MessageBox>();
            if (box && !box->liveButtons().empty() && box->liveButtons().front()) {
                m_boxFrames = 0;
                if (ui.TapLiftingHeldFingers(*box->liveButtons().front()->gameObject()))
                    ++boxesAnswered;
            }
        }
        if (up("Tutorial_NoteTap", m_tapLessonFrames)) {
            if (auto* close = ui.Find("Tutorial_NoteTap", "Tutorial_NoteTap", "Close")) {
                m_tapLessonFrames = 0;
                if (ui.TapLiftingHeldFingers(*close)) ++tapLessonsClosed;
            }
        }
    }

    // Instead of the autoplay player: a finger held at the centre of the screen (put down again
    // whenever none is down), so the rider stays on the centre lane.
    void HoldFingerAtCentre() {
        useAutoplay = false;
        E().AddInputDriver([] {
            if (engine::Input::touchCount() == 0) {
                engine::Input::TouchDown(0, {static_cast<float>(engine::Screen::width()) / 2,
                                             static_cast<float>(engine::Screen::height()) / 2});
            }
        });
    }

    // A 120 BPM chart of normal notes on the centre and right lanes (shown 1.5 s ahead, in a
    // pack type whose runs have invincibility after a miss), over 40 s of silence.
    static std::shared_ptr<Game::RuntimeSongData> LaneChart(const std::string& id,
                                                            const std::vector<float>& centre,
                                                            const std::vector<float>& right) {
        auto chart = std::make_shared<Game::RuntimeSongData>();
        chart->id = id;
        chart->title = id;
        chart->bpm = 120;
        chart->noteMinShowTime = 1.5f;
        chart->songPackType = Game::SongPackType::B;  // no invincibility for easy songs
        for (float t : centre)
            chart->normalNoteDatas.emplace_back(t, Game::NormalNoteTrack::Center);
        for (float t : right) chart->normalNoteDatas.emplace_back(t, Game::NormalNoteTrack::Right);
        chart->song(engine::AudioClip::Create("silence", 48000 * 40, 1, 48000));
        return chart;
    }

    ApplicationController* app = nullptr;
    MainGamePlayData* run = nullptr;
    Game::RuntimeSongData* song = nullptr;
    std::shared_ptr<Game::AutoplayDriver> autoplay;
    int continues = 0;
    bool useAutoplay = true;
    // Play a battle run instead of a list run.
    bool battle = false;
    bool acceptContinue = true;
    bool normalLessonDoneLater = true;
    std::vector<float> clockAtPrompt;
    std::function<Game::RuntimeSongData*()> makeSong;
    std::function<void()> onFrame;
    // The scene with its pages and screens; a test of the run's logic alone, with a stand-in for
    // the screens of its own, turns them off before Play.
    bool withScreens = true;
    // Whether Play presses the pages' buttons as a player would (AnswerPages).
    bool answerPages = true;
    int boxesAnswered = 0;
    int tapLessonsClosed = 0;
    static constexpr int kReadingFrames = 30;
    testing_support::UiDriver ui{E()};

  private:
    int m_boxFrames = 0;
    int m_tapLessonFrames = 0;
};

}  // namespace game_test
