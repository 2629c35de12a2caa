// A whole run of a dense 3-minute chart with the autoplay player, headless, and the cost of one
// frame with about 200 notes on their way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Screen.h"
#include "engine/EnumTable.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"
#include "game/GameScene.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/AutoplayDriver.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value) return value;
    }
    return 0;
}

void ResetStatics() {
    QuillbeamGames::ObjectPoolManager::ResetForTests();
    QuillbeamGames::GlobalTimer::ResetForTests();
    QuillbeamGames::RoutineManager::ResetForTests();
    Game::NoteAgent::AllNoteBehaviourBase.clear();
    Game::NoteBehaviour_Tap::ClearList();
    Game::Player::ResetStatics();
    Game::AudioController::ResetStatics();
    MainGamePlayData::isGameReady = false;
    MainGamePlayData::currentSongData = nullptr;
    engine::Input::Reset();
    engine::Screen::Reset();
    EntityToPrefs::PrefsProvider::Reset();
    EntityToPrefs::PrefsCache::Reset();
    EntityToPrefs::PrefsFieldFactory::Reset();
    engine::PreferenceStore::ResetDefault();
    engine::EnumTable::Global().Reset();
    engine::TypeRegistry::Global().Reset();
}

// A 3-minute chart at 150 BPM: a note on every half beat, lanes walking round the grid.
std::shared_ptr<Game::RuntimeSongData> DenseChart(float seconds, float interval, float showTime) {
    auto song = std::make_shared<Game::RuntimeSongData>();
    song->id = "Bench_Dense";
    song->bpm = 150;
    song->noteMinShowTime = showTime;
    song->songPackType = Game::SongPackType::C;
    static const Game::NormalNoteTrack kWalk[] = {Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Top,
                                                  Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Right,
                                                  Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Buttom,
                                                  Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Left};
    int i = 0;
    for (float t = 2.0f; t < seconds - 6.0f; t += interval, ++i) song->normalNoteDatas.emplace_back(t, kWalk[i % 8]);
    song->song(engine::AudioClip::Create("silence", static_cast<int>(seconds * 22050), 1, 22050));
    return song;
}

struct Session {
    std::unique_ptr<engine::Engine> engine;
    ApplicationController* app = nullptr;
    MainGamePlayData* run = nullptr;
    std::shared_ptr<Game::AutoplayDriver> autoplay;
    std::shared_ptr<Game::RuntimeSongData> song;

    explicit Session(std::shared_ptr<Game::RuntimeSongData> chart) : song(std::move(chart)) {
        ResetStatics();
        engine::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "rider_bench_data");
        std::filesystem::remove_all(engine::DataFolder::Root());
        Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
        engine = std::make_unique<engine::Engine>();
        Game::GameSceneSettings settings;
        settings.defaultSongID.clear();
        Game::GameScene::Register(*engine, settings);
        EntityToPrefs::PrefsProvider::SetInt(MainGamePlayData::firstTimeFlag, 0);
        engine->LoadScene(Game::GameScene::kName);
        app = ApplicationController::Instance;
        run = Game::GameScene::RunData();
        autoplay = Game::AutoplayDriver::Install(*engine, *run);
        while (!run->songsaveDataManager->IsInit) engine->Step(1.0f / 60.0f);
        run->StartBattle(song.get(), false);
    }
    ~Session() {
        engine.reset();
        ResetStatics();
    }
    // Steps until the run has ended; returns the frames stepped.
    int PlayToTheEnd() {
        int frames = 0;
        for (; frames < 60 * 400; ++frames) {
            engine->Step(1.0f / 60.0f);
            if (app->CurrentGameState() == ApplicationController::GameState::Result && !run->resultPageEnd) {
                run->MarkResultPageEnd();
            }
            if (frames > 120 && !app->IsInGame()) break;
        }
        return frames;
    }
};

void BM_HeadlessDenseRun(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    const float songSeconds = 180.0f;
    double gameSeconds = 0, wallSeconds = 0;
    int score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(DenseChart(songSeconds, 0.2f, 1.2f));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        int frames = session->PlayToTheEnd();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames / 60.0;
        score = session->run->LastGameResultInfo.score;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = gameSeconds / wallSeconds;
    state.counters["peak_MiB"] = PeakResidentKiB() / 1024.0;
    state.counters["score"] = score;
}
BENCHMARK(BM_HeadlessDenseRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FrameWith200LiveNotes(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    // A note every 0.05 s with a 10 s show time: about 200 notes on their way at once.
    Session session(DenseChart(120.0f, 0.05f, 10.0f));
    while (session.run->gameTimeCounter < 12.0f) session.engine->Step(1.0f / 60.0f);
    size_t live = 0;
    for (auto& n : Game::NoteAgent::AllNoteBehaviourBase) {
        if (n && n->gameObject() && n->gameObject()->activeSelf()) ++live;
    }
    for (auto _ : state) session.engine->Step(1.0f / 60.0f);
    state.counters["live_notes"] = static_cast<double>(live);
}
BENCHMARK(BM_FrameWith200LiveNotes)->Unit(benchmark::kMicrosecond);

}  // namespace
