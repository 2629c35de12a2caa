// A whole run of a dense 3-minute chart with the autoplay player, headless, and the cost of one
// frame with about 200 notes on their way, in charts of a thousand to a million notes: the frame
// should cost the same whatever the chart's length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ApplicationPaths.h"
#include "engine/AudioClip.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/EnumTable.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/StreamLogSink.h"
#include "engine/TypeRegistry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/field_handlers/PrefsFieldFactory.h"
#include "game/GameScene.h"
#include "game/GameStatics.h"
#include "game/SettingController.h"
#include "game/audio/AudioController.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviourBase.h"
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
    Game::GameStatics::Reset();
    engine::TypeRegistry::Global().Reset();
}

const Game::NormalNoteTrack kWalk[] = {Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Top,
                                       Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Right,
                                       Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Buttom,
                                       Game::NormalNoteTrack::Center, Game::NormalNoteTrack::Left};

std::shared_ptr<Game::RuntimeSongData> ChartSong(float musicSeconds, float showTime) {
    auto song = std::make_shared<Game::RuntimeSongData>();
    song->id = "Bench_Dense";
    song->bpm = 150;
    song->noteMinShowTime = showTime;
    song->songPackType = Game::SongPackType::C;
    song->song(
        engine::AudioClip::Create("silence", static_cast<int>(musicSeconds * 22050), 1, 22050));
    return song;
}

// A 3-minute chart at 150 BPM: a note on every half beat, lanes walking round the grid.
std::shared_ptr<Game::RuntimeSongData> DenseChart(float seconds, float interval, float showTime) {
    auto song = ChartSong(seconds, showTime);
    int i = 0;
    for (float t = 2.0f; t < seconds - 6.0f; t += interval, ++i)
        song->normalNoteDatas.emplace_back(t, kWalk[i % 8]);
    return song;
}

// `count` chart notes 0.05 s apart from 2 s on, with a 10 s show time: about 200 notes on their way
// once the clock has passed 12 s. Every 50th place starts a path road of three records over 0.2 s
// (its path notes come every 0.1 s), every 10th other place holds a tap note, the rest lane notes.
// The music lasts a minute; past it the clock runs on by the frame delta.
std::shared_ptr<Game::RuntimeSongData> LongChart(int count) {
    auto song = ChartSong(60.0f, 10.0f);
    song->normalNoteDatas.reserve(static_cast<size_t>(count));
    int notes = 0;
    for (int i = 0; notes < count; ++i) {
        const float t = 2.0f + 0.05f * static_cast<float>(i);
        const int place = i % 50;
        if (place == 0 && notes + 3 <= count) {
            const float angle = 0.5f * static_cast<float>((i / 50) % 12);
            song->pathNoteDatas.push_back({t, angle, Game::PathStat::Start});
            song->pathNoteDatas.push_back({t + 0.1f, angle + 0.2f, Game::PathStat::Middle});
            song->pathNoteDatas.push_back({t + 0.2f, angle + 0.4f, Game::PathStat::End});
            notes += 3;
            i += 4;  // the road's records and the rider's way back to the lanes
        } else if (place % 10 == 5) {
            song->tapNoteDatas.push_back({t});
            ++notes;
        } else {
            song->normalNoteDatas.emplace_back(t, kWalk[i % 8]);
            ++notes;
        }
    }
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
        // The run goes through its pages, as in the game ("Play" is up while it plays).
        settings.withScreens = true;
        Game::GameScene::Register(*engine, settings);
        EntityToPrefs::PrefsProvider::SetInt(MainGamePlayData::firstTimeFlag, 0);
        // A later launch whose lessons are all done: the run starts without the tutorial.
        for (const char* type : {"Normal", "Tap", "Path"})
            EntityToPrefs::PrefsProvider::SetInt(std::string("TutorialStep_") + type, 1);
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
            if (app->CurrentGameState() == ApplicationController::GameState::Result &&
                !run->resultPageEnd) {
                run->MarkResultPageEnd();
            }
            if (frames > 120 && !app->IsInGame()) break;
        }
        return frames;
    }
};

// `gif`: the run records its five-second GIF (from 35 to 55 s in) at the effects level the
// platform gives; without it the effects level is 0 and the GIF camera never draws.
void DenseRun(benchmark::State& state, bool gif) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    const float songSeconds = 180.0f;
    double gameSeconds = 0, wallSeconds = 0;
    int score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(DenseChart(songSeconds, 0.2f, 1.2f));
        if (!gif)
            Game::SettingController::SetSetting(Game::SettingController::IntSetting::VFXInt, 0);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        int frames = session->PlayToTheEnd();
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
void BM_HeadlessDenseRun(benchmark::State& state) {
    DenseRun(state, true);
}
BENCHMARK(BM_HeadlessDenseRun)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_HeadlessDenseRunWithoutGif(benchmark::State& state) {
    DenseRun(state, false);
}
BENCHMARK(BM_HeadlessDenseRunWithoutGif)->Unit(benchmark::kMillisecond)->Iterations(2);

size_t LiveNotes(const engine::Engine& engine) {
    return engine.FindObjectsOfType<Game::NoteBehaviourBase>().size();
}

// One frame with 200 notes on their way, in a chart of state.range(0) notes. The frames measured
// lie between 12 s and 22 s of the run clock, where 200 notes are on screen in every chart.
void BM_FrameWith200LiveNotes(benchmark::State& state) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    const int count = static_cast<int>(state.range(0));
    auto setupStart = std::chrono::steady_clock::now();
    Session session(LongChart(count));
    while (session.run->gameTimeCounter < 12.0f) session.engine->Step(1.0f / 60.0f);
    const double setupSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - setupStart).count();
    const size_t liveBefore = LiveNotes(*session.engine);
    for (auto _ : state) session.engine->Step(1.0f / 60.0f);
    state.counters["live_notes"] = static_cast<double>(liveBefore);
    state.counters["live_notes_after"] = static_cast<double>(LiveNotes(*session.engine));
    state.counters["setup_s"] = setupSeconds;
}
BENCHMARK(BM_FrameWith200LiveNotes)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// A stand-in for the run's HUD: a top bar with the score, three hearts, the song's timeline and
// three labels, as the HUD page will have them.
void BuildHudCanvas() {
    auto* canvas = engine::RectTransform::CreateUIObject("HUD", nullptr);
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    auto place = [&](const char* name, engine::Vector2 anchor, engine::Vector2 size,
                     engine::Vector2 position) {
        auto* go = engine::RectTransform::CreateUIObject(name, canvas);
        auto* r = engine::RectTransform::Of(go);
        r->SetAnchorMin(anchor);
        r->SetAnchorMax(anchor);
        r->SetPivot(anchor);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return go;
    };
    place("Bar", {0.5f, 1}, {1080, 160}, {0, 0})
        ->AddComponent<engine::Image>()
        ->SetColor({0, 0, 0, 0.4f});
    for (int i = 0; i < 3; ++i) {
        place("Heart", {0, 1}, {60, 60}, {40.0f + 70.0f * static_cast<float>(i), -50})
            ->AddComponent<engine::Image>()
            ->SetColor({1, 0.3f, 0.4f, 1});
    }
    place("Timeline", {0.5f, 1}, {900, 12}, {0, -140})->AddComponent<engine::Image>();
    const char* texts[] = {"Score 123456", "Combo 87", "EDM_B_01 Neon Rain"};
    for (int i = 0; i < 3; ++i) {
        auto* label =
            place("Label", {0.5f, 1}, {600, 60}, {0, -200.0f - 70.0f * static_cast<float>(i)})
                ->AddComponent<engine::Text>();
        label->SetText(texts[i]);
        label->m_fontSize = 40;
    }
}

// One drawn frame of a run with about 200 notes on their way and the HUD canvas, at the screen
// size given, on the software rasterizer; the effects level sets whether the bloom blurs.
void DrawnRunFrame(benchmark::State& state, int width, int height, int effectsLevel) {
    engine::Log::AddSink(std::make_shared<engine::StreamLogSink>(engine::LogLevel::Error));
    // The shaders and the font are read from the content root.
    setenv(engine::ApplicationPaths::kContentVariable, RIDER_SOURCE_CONTENT, 0);
    Session session(LongChart(1000));
    engine::Screen::SetResolution(width, height);
    // Level -1: the pipeline without the game's render features, for the features' share.
    if (effectsLevel < 0) engine::RenderPipeline::SetAsset(nullptr);
    Game::SettingController::SetSetting(Game::SettingController::IntSetting::VFXInt,
                                        std::max(effectsLevel, 0));
    while (session.run->gameTimeCounter < 12.0f) session.engine->Step(1.0f / 60.0f);
    BuildHudCanvas();
    // The first drawn frame builds the shaders, the glyphs and the GPU copies.
    engine::RenderPipeline::RequestScreen();
    session.engine->Step(1.0f / 60.0f);
    const int drawnBefore = engine::RenderPipeline::framesDrawn();
    const bool fetch = state.range(3) != 0;
    for (auto _ : state) {
        engine::RenderPipeline::RequestScreen();
        session.engine->Step(1.0f / 60.0f);
        if (fetch) {
            // The picture is fetched as a shot fetches it.
            benchmark::DoNotOptimize(engine::ScreenPixels::GetPixel(width / 2, height / 2));
        } else {
            // As a window shows it: the frame finished on the GPU, nothing read back.
            engine::GraphicsDevice::Finish();
        }
    }
    state.counters["live_notes"] = static_cast<double>(LiveNotes(*session.engine));
    state.counters["frames_drawn"] = engine::RenderPipeline::framesDrawn() - drawnBefore;
    engine::Screen::Reset();
}

void BM_DrawnRunFrame(benchmark::State& state) {
    DrawnRunFrame(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)));
}
// Width, height, effects level and whether the picture is read back. 540 x 960 and 1080 x 1920,
// each without the game's render features (-1), at effects level 0 (the bloom without blur) and
// 2 (with its blur); then read back as a shot is.
BENCHMARK(BM_DrawnRunFrame)
    ->Args({540, 960, -1, 0})
    ->Args({540, 960, 0, 0})
    ->Args({540, 960, 2, 0})
    ->Args({1080, 1920, -1, 0})
    ->Args({1080, 1920, 0, 0})
    ->Args({1080, 1920, 2, 0})
    ->Args({540, 960, 0, 1})
    ->Args({1080, 1920, 0, 1})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
