// The level effects' share of a frame in the booted game scene (lobby, no run): one frame alone,
// one frame with a normal-note hit's feedback (particle, low-latency sound, camera shake,
// vibration), with a tap hit's (its glow restarted every time) and with a path hit's glow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/DataFolder.h"
#include "engine/DeviceBridge.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "game/GameScene.h"
#include "game/GameStatics.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/run/LevelManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/SongContent.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace {

// Boots the game scene without a run, then in each iteration sets off at most one effect on the
// level manager and steps the engine by one 1/60 s frame. The benchmark's argument is a Kind that
// picks the effect, and kFrameOnly gives the baseline to compare the others with. The two notes
// are taken from the pool once, before the loop, and every hit reuses them.
enum Kind { kFrameOnly = 0, kNormalHit = 1, kTapHit = 2, kPathGlow = 3 };

struct Scene {
    std::unique_ptr<engine::Engine> engine;
    Game::MainGamePlayData* run = nullptr;
    Game::LevelManager* level = nullptr;

    Scene() {
        // Clears what an earlier scene in the same process left in the globals, before the new
        // engine registers anything.
        Reset();
        engine::DataFolder::SetRoot(std::filesystem::temp_directory_path() / "rider_bench_fx");
        // Starts from an empty data folder, so saved data from a previous boot cannot change what
        // is measured.
        std::filesystem::remove_all(engine::DataFolder::Root());
        Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
        engine = std::make_unique<engine::Engine>();
        Game::GameSceneSettings settings;
        settings.defaultSongID.clear();
        Game::GameScene::Register(*engine, settings);
        engine->LoadScene(Game::GameScene::kName);
        run = Game::GameScene::RunData();
        for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60.0f);
        // Read only after ten frames, which give the scene's objects time to start up.
        level = run->levelManager;
    }
    ~Scene() {
        // The engine goes first, so its objects are torn down while the registry and statics they
        // used still stand. Left to the member's own destructor, it would outlive the reset.
        engine.reset();
        Reset();
    }
    static void Reset() {
        Game::GameStatics::Reset();
        engine::TypeRegistry::Global().Reset();
        engine::DeviceBridge::Reset();
    }
    Game::NoteBehaviourBase* Take(QuillbeamGames::PoolableObject* template_) {
        auto* note = QuillbeamGames::ObjectPoolManager::GetObject<Game::NoteBehaviourBase>(
            template_, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
        note->Init(1000.0f, engine::Vector3::Zero());
        return note;
    }
};

void BM_FrameWithLevelEffect(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    Scene scene;
    auto* normal = scene.Take(scene.run->noteObjectTemplate);
    auto* tap = scene.Take(scene.run->noteObjectTemplate_tap);
    int frames = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
            case kNormalHit:
                scene.level->OnNoteHit(engine::Vector3(1, 0, 0.35f), normal, true);
                break;
            case kTapHit:
                scene.level->OnNoteHit(engine::Vector3::Zero(), tap, true);
                break;
            case kPathGlow:
                scene.level->PathGlow(true);
                break;
            // kFrameOnly ends here, leaving the step below as the only work.
            default:
                break;
        }
        // Timed together with the trigger, so the cost includes effects still playing from earlier
        // iterations.
        scene.engine->Step(1.0f / 60.0f);
        // The bridge keeps every vibration asked of it: forgotten now and then, untimed.
        if (++frames % 4096 == 0) {
            // Pausing the timer has a cost of its own, so it is done once in 4096 frames and not
            // in each.
            state.PauseTiming();
            engine::DeviceBridge::Reset();
            state.ResumeTiming();
        }
    }
}
// The function runs anew for each argument, so every kind gets a freshly booted scene.
BENCHMARK(BM_FrameWithLevelEffect)
    ->Arg(kFrameOnly)
    ->Arg(kNormalHit)
    ->Arg(kTapHit)
    ->Arg(kPathGlow)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
