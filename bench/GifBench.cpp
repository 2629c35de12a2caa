// The run GIF's costs in the game scene during a dense run: drawing the GIF camera into a frame
// and reading it back (once every 1/15 s while recording; a window at 60 frames a second has
// 16.7 ms a frame), and encoding a whole five-second recording of 75 such frames with giflib
// (on the recorder's worker thread in the game).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "engine/render/GifEncoder.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/GraphicsDevice.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/GameStatics.h"
#include "game/player/AutoplayDriver.h"
#include "game/run/MainGamePlayData.h"
#include "game/services/GifManager.h"
#include "game/songs/NormalNoteData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"

namespace {

using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

// The game scene 12 s into a run of a note every 0.2 s, the GIF camera on at its first
// viewpoint (behind and above the rider).
struct RunScene {
    std::unique_ptr<engine::Engine> engine;
    MainGamePlayData* run = nullptr;
    Game::GifManager* gif = nullptr;
    std::shared_ptr<Game::AutoplayDriver> autoplay;
    std::shared_ptr<Game::RuntimeSongData> song = std::make_shared<Game::RuntimeSongData>();

    RunScene() {
        Game::GameStatics::Reset();
        engine::TypeRegistry::Global().Reset();
        engine::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "rider_gif_bench");
        std::filesystem::remove_all(engine::DataFolder::Root());
        Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
        engine = std::make_unique<engine::Engine>();
        Game::GameSceneSettings settings;
        settings.defaultSongID.clear();
        settings.withScreens = true;
        Game::GameScene::Register(*engine, settings);
        EntityToPrefs::PrefsProvider::SetInt(MainGamePlayData::firstTimeFlag, 0);
        for (const char* type : {"Normal", "Tap", "Path"})
            EntityToPrefs::PrefsProvider::SetInt(std::string("TutorialStep_") + type, 1);
        engine->LoadScene(Game::GameScene::kName);
        run = Game::GameScene::RunData();
        autoplay = Game::AutoplayDriver::Install(*engine, *run);
        while (!run->songsaveDataManager->IsInit) engine->Step(1.0f / 60.0f);
        song->id = "Bench_Gif";
        song->bpm = 150;
        song->noteMinShowTime = 1.2f;
        song->songPackType = Game::SongPackType::B;
        song->song(engine::AudioClip::Create("silence", 60 * 22050, 1, 22050));
        for (float t = 2.0f; t < 50.0f; t += 0.2f)
            song->normalNoteDatas.emplace_back(t, Game::NormalNoteTrack::Center);
        run->StartBattle(song.get(), false);
        for (int frame = 0; frame < 60 * 20 && run->gameTimeCounter < 12.0f; ++frame)
            engine->Step(1.0f / 60.0f);
        gif = run->gifManager;
        gif->transform()->SetPosition(gif->cameraPresets.front().position);
        gif->transform()->SetLocalEulerAngles(gif->cameraPresets.front().rotation);
        gif->camera->SetEnabled(true);
    }
    ~RunScene() {
        if (gif && gif->recorder) gif->recorder->WaitForSave();
        engine.reset();
        Game::GameStatics::Reset();
        engine::TypeRegistry::Global().Reset();
    }
};

void BM_GifFrameDrawnAndReadBack(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    RunScene scene;
    auto* recorder = scene.gif->recorder;
    if (!engine::GraphicsDevice::available() || !recorder->CaptureNow()) {
        state.SkipWithError("the GIF camera cannot be drawn here");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(recorder->CaptureNow());
        // The buffer stays at its length, as while recording.
    }
    state.counters["width"] = recorder->options().width;
    state.counters["height"] = recorder->options().height;
    state.counters["frames_kept"] = static_cast<double>(recorder->FrameCount());
}
BENCHMARK(BM_GifFrameDrawnAndReadBack)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GifRecordingOf75FramesEncoded(benchmark::State& state) {
    RunScene scene;
    auto* recorder = scene.gif->recorder;
    // 75 frames of the run as it moves on: 1/15 s of game time between two.
    for (int i = 0; i < 75; ++i) {
        recorder->CaptureNow();
        for (int step = 0; step < 4; ++step) scene.engine->Step(1.0f / 60.0f);
    }
    std::vector<engine::GifFrame> frames;
    for (size_t i = 0; i < recorder->FrameCount(); ++i) frames.push_back(recorder->FramePixels(i));
    if (frames.size() != 75) {
        state.SkipWithError("the GIF camera cannot be drawn here");
        return;
    }
    const auto file = engine::DataFolder::Root() / "bench.gif";
    uintmax_t bytes = 0;
    for (auto _ : state) {
        auto written = engine::GifEncoder::Write(file, frames, 6);
        if (!written) state.SkipWithError(written.why().c_str());
        bytes = std::filesystem::file_size(file);
    }
    state.counters["frames"] = 75;
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_GifRecordingOf75FramesEncoded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
