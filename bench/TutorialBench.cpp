// One frame of the path lesson with its practice road on the way (about 80 practice path notes
// taken from the pool at once), headless, with the autoplay player surfing it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/GameStatics.h"
#include "game/player/AutoplayDriver.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/tutorial/TutorialManager.h"

namespace {

using Game::MainGamePlayData;

void ResetStatics() {
    Game::GameStatics::Reset();
    engine::TypeRegistry::Global().Reset();
}

void BM_PathLessonFrame(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    ResetStatics();
    engine::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "rider_bench_tutorial");
    std::filesystem::remove_all(engine::DataFolder::Root());
    Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
    {
        auto song = std::make_shared<Game::RuntimeSongData>();
        song->id = "Bench_Path";
        song->bpm = 120;
        song->noteMinShowTime = 1.5f;
        song->normalNoteDatas.emplace_back(2.0f, Game::NormalNoteTrack::Center);
        song->pathNoteDatas.push_back({3.0f, 0.0f, Game::PathStat::Start});
        song->pathNoteDatas.push_back({4.0f, 0.5f, Game::PathStat::End});
        song->song(engine::AudioClip::Create("silence", 10 * 22050, 1, 22050));
        auto engine = std::make_unique<engine::Engine>();
        Game::GameSceneSettings settings;
        settings.defaultSongID.clear();
        Game::GameScene::Register(*engine, settings);
        EntityToPrefs::PrefsProvider::SetInt(MainGamePlayData::firstTimeFlag, 0);
        EntityToPrefs::PrefsProvider::SetInt("TutorialStep_Normal", 1);
        engine->LoadScene(Game::GameScene::kName);
        MainGamePlayData* run = Game::GameScene::RunData();
        auto autoplay = Game::AutoplayDriver::Install(*engine, *run);
        while (!run->songsaveDataManager->IsInit) engine->Step(1.0f / 60.0f);
        run->StartBattle(song.get(), false);
        Game::TutorialManager* tutorial = run->tutorialManager;
        // Until the road's notes are on their way.
        for (int i = 0; i < 60 * 30 && tutorial->LessonNotes().size() < 40; ++i)
            engine->Step(1.0f / 60.0f);
        const size_t live = tutorial->LessonNotes().size();
        for (auto _ : state) engine->Step(1.0f / 60.0f);
        state.counters["practice_notes"] = static_cast<double>(live);
        state.counters["goal_hits"] = tutorial->tutorialMissionValue_current;
        engine.reset();
    }
    ResetStatics();
}
// 300 frames (5 s): the road reaches the rider after 2 s, and the lesson ends once 64 path notes
// are hit (about 6.5 s of the road).
BENCHMARK(BM_PathLessonFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
