#include "PlayDriver.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "audio_binding/NativeLibrary.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioDevice.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/analytics/IAnalyticsSink.h"
#include "game/analytics/LocalAnalyticsLog.h"
#include "game/audio/AudioController.h"
#include "game/audio/HeardSoundCapture.h"
#include "game/player/AutoplayDriver.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"

namespace rider {

using Game::MainGamePlayData;
using Game::RuntimeSongData;
using QuillbeamGames::GameSystem::ApplicationController;

namespace {
const char* kTypeNames[] = {"A", "B", "C", "Last"};
}

PlayDriver::PlayDriver(Options options) : m_options(std::move(options)) {}
PlayDriver::~PlayDriver() = default;

void PlayDriver::Say(const std::string& line) const {
    if (!m_options.quiet) std::printf("%s\n", line.c_str());
}

RuntimeSongData* PlayDriver::ChooseSong(std::string& why) const {
    MainGamePlayData* run = Game::GameScene::RunData();
    Game::SongSaveDataManager* library = run ? run->songsaveDataManager : nullptr;
    if (!library) {
        why = "the song library did not start";
        return nullptr;
    }
    std::string id = m_options.songId.empty() ? run->defaultSongID : m_options.songId;
    RuntimeSongData* song = library->GetSongData(id);
    if (!song) {
        why = "no song has the id '" + id + "'";
        return nullptr;
    }
    if (m_options.difficulty && *m_options.difficulty != song->songPackType) {
        Game::RuntimePackData* pack = song->runtimeParantPack;
        int index = song->indexInPack();
        RuntimeSongData* other = nullptr;
        if (pack) {
            for (auto& group : pack->songDatas) {
                if (group->type == *m_options.difficulty && index < static_cast<int>(group->songDatas.size())) {
                    other = group->songDatas[static_cast<size_t>(index)];
                }
            }
        }
        if (!other) {
            why = "the pack of '" + id + "' has no song " + std::to_string(index + 1) + " of difficulty " +
                  kTypeNames[static_cast<int>(*m_options.difficulty)];
            return nullptr;
        }
        song = other;
    }
    return song;
}

bool PlayDriver::StartRecording() {
    m_capture = std::make_shared<Game::HeardSoundCapture>();
    std::string why;
    if (!m_capture->OpenWav(m_options.wavPath, m_engine->Audio().outputSampleRate(), why)) {
        std::fprintf(stderr, "rider play: %s\n", why.c_str());
        m_capture.reset();
        return false;
    }
    // Before the game opens its low-latency mixer, so that its device runs only when pumped.
    // Without the library at all the game itself says that sound effects are off.
    if (!Game::HeardSoundCapture::UseManualEffectsDevice(why) && Oboe::NativeLibrary::Shared().IsLoaded()) {
        std::fprintf(stderr, "rider play: the WAV file will not hold the hit sounds: %s\n", why.c_str());
    }
    m_engine->Audio().SetSink(m_capture);
    return true;
}

void PlayDriver::AttachEffectsToRecording() {
    auto* app = ApplicationController::Instance;
    auto* audio = app ? app->GetComponentLifeCycle<Game::AudioController>() : nullptr;
    if (!m_capture || !audio || !audio->oboeSource || !audio->oboeSource->Functional()) return;
    m_capture->SetEffectsSource(audio->oboeSource->Instance(), static_cast<int>(audio->oboeSource->Frequency()));
}

bool PlayDriver::FinishRecording() {
    if (!m_capture) return true;
    m_engine->Audio().SetSink(nullptr);
    const int64_t frames = m_capture->wavFrames();
    const bool ok = m_capture->CloseWav();
    m_capture.reset();
    Game::HeardSoundCapture::UseDefaultEffectsDevice();
    if (!ok) {
        std::fprintf(stderr, "rider play: the WAV file '%s' could not be written completely\n", m_options.wavPath.c_str());
        return false;
    }
    char line[160];
    std::snprintf(line, sizeof line, "rider: wrote %.1f s of sound to ", static_cast<double>(frames) / m_engine->Audio().outputSampleRate());
    Say(line + m_options.wavPath);
    return true;
}

int PlayDriver::Run() {
    m_engine = std::make_unique<engine::Engine>();
    if (!m_options.wavPath.empty() && !StartRecording()) return 2;
    // The offline analytics service: events go to analytics.jsonl in the data folder.
    Game::InstallAnalyticsSinks({std::make_shared<Game::LocalAnalyticsLog>()});
    Game::GameSceneSettings settings;
    Game::GameScene::Register(*m_engine, settings);
    if (!m_options.inputPath.empty()) {
        try {
            m_script = engine::InputScript::Load(m_options.inputPath);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rider play: %s\n", e.what());
            return 2;
        }
        m_engine->AddInputDriver([this] { m_script->Play(m_engine->unscaledTime()); });
    }
    m_engine->LoadScene(Game::GameScene::kName);
    ApplicationController* app = ApplicationController::Instance;
    MainGamePlayData* run = Game::GameScene::RunData();
    if (!app || !app->IsInit() || !run) {
        std::fprintf(stderr, "rider play: the game did not start\n");
        return 1;
    }
    AttachEffectsToRecording();
    if (!m_script) {
        m_autoplay = Game::AutoplayDriver::Install(*m_engine, *run);
    }
    const bool firstLaunch = run->IsFirstTime();
    // A song chosen on the command line replaces the first launch's default song.
    const bool chosen = !m_options.songId.empty() || m_options.difficulty.has_value();
    const std::string defaultSong = run->defaultSongID;
    if (firstLaunch && chosen) run->defaultSongID.clear();
    Say(std::string("rider: data folder ") + engine::DataFolder::Root().string() +
        (firstLaunch ? " (first launch)" : ""));

    bool started = false, ended = false;
    int continues = 0, heartsLost = 0, maxCombo = 0, lastHearts = MainGamePlayData::heartCountMax;
    float nextReport = 5.0f;
    auto endToken = MainGamePlayData::OnRunEnded.Add([&] { ended = true; });
    RuntimeSongData* song = nullptr;

    int frame = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (; frame < m_options.maxFrames; ++frame) {
        if (m_options.realTime) {
            std::this_thread::sleep_until(wallStart + std::chrono::microseconds(static_cast<int64_t>(frame) * 1000000 / 60));
        }
        m_engine->Step(1.0f / 60.0f);
        auto* library = run->songsaveDataManager;
        if (!started && library && library->IsInit &&
            app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby) {
            std::string why;
            if (run->defaultSongID.empty()) run->defaultSongID = defaultSong;
            song = ChooseSong(why);
            if (!song) {
                std::fprintf(stderr, "rider play: %s\n", why.c_str());
                return 2;
            }
            started = true;
            // On the first launch the lobby starts the default song by itself.
            if (!app->IsInGame()) run->StartBattle(song, false);
            Say("rider: playing " + song->id + " \"" + song->title + "\" (" + kTypeNames[static_cast<int>(song->songPackType)] +
                ", " + std::to_string(static_cast<int>(song->bpm)) + " BPM)");
        }
        if (!started) continue;
        maxCombo = std::max(maxCombo, run->comboCount);
        if (run->heartCount < lastHearts) heartsLost += lastHearts - run->heartCount;
        lastHearts = run->heartCount;
        if (run->gameTimeCounter >= nextReport) {
            char line[160];
            std::snprintf(line, sizeof line, "[%6.1f s] score %6d  combo %4d  hearts %d", run->gameTimeCounter,
                          run->GetScore(), run->comboCount, run->heartCount);
            Say(line);
            nextReport += 5.0f;
        }
        auto* controller = app->GetGamePlayController();
        if (controller->IsContinueing() && !MainGamePlayData::isContinueResult.has_value()) {
            MainGamePlayData::isContinueResult = m_options.acceptContinue;
            ++continues;
            Say(m_options.acceptContinue ? "rider: all hearts lost: continuing" : "rider: all hearts lost: giving up");
            lastHearts = MainGamePlayData::heartCountMax;
        }
        if (app->CurrentGameState() == ApplicationController::GameState::Result && !run->resultPageEnd) {
            run->MarkResultPageEnd();  // the result page's leave button
        }
        if (ended && app->CurrentApplicationState() == ApplicationController::ApplicationState::Lobby) break;
    }
    MainGamePlayData::OnRunEnded.Remove(endToken);
    EntityToPrefs::PrefsProvider::Save();
    if (!FinishRecording()) return 1;
    if (!ended) {
        std::fprintf(stderr, "rider play: the run did not end within %d frames\n", m_options.maxFrames);
        return 1;
    }
    const auto& r = run->LastGameResultInfo;
    std::printf("rider: result %s: score %d, hit rate %.1f%%, best combo %d, %s, hearts lost %d, continues %d, coins %d%s\n",
                song ? song->id.c_str() : "?", r.score, 100.0 * r.hitRate, maxCombo,
                r.isFullCombo ? "full combo" : "no full combo", heartsLost, continues, r.currency.amount,
                MainGamePlayData::isLastGameHighScore ? " (new best)" : "");
    return 0;
}

}  // namespace rider
