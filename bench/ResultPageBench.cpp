// The result page's reveal on the shipped pages: a page controller, the screen coordinator and
// a run data of the benchmark's own (no run is played). One iteration shows the page for a new
// result, steps 1/60 s frames until its reveal has ended (the count, the coins and their 44
// flyers, the slide of a 0.87 share, the experience run without a level-up) and goes back to
// the lobby's page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"
#include "game/GameTypes.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UI_ResultInfo.h"
#include "game/screens/UI_TopBar.h"
#include "game/screens/ViewContent.h"
#include "game/songs/RuntimeSongData.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/PerlinShaker.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

void BM_ResultPageReveal(benchmark::State& state) {
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    Game::RegisterGameTypes(registry);
    EntityToPrefs::PrefsProvider::Reset();
    EntityToPrefs::PrefsProvider::SetProvider(std::make_shared<EntityToPrefs::PrefsStoreProvider>(
        std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory())));
    EntityToPrefs::PrefsProvider::SetInt(Game::MainGamePlayData::firstTimeFlag, 0);
    // The benchmark runs this function more than once, each time with an engine of its own.
    ViewSystem::ResetViewSystemStatics();
    engine::Resources::Clear();
    QuillbeamGames::GlobalTimer::ResetForTests();
    QuillbeamGames::RoutineManager::ResetForTests();
    QuillbeamGames::PerlinShaker::ResetForTests();
    QuillbeamGames::ObjectPoolManager::ResetForTests();
    Game::ScreenServices::Reset();
    Game::ScreenServices::Current().playerLevel = [] {
        return Game::PlayerLevelValues{2, 45000, 62000, 2, 12000, 62000};
    };
    engine::Engine eng;
    auto* scene = eng.CreateScene("Game");
    engine::GameObject::Create("Systems", scene)->AddComponent<QuillbeamGames::RoutineManager>();
    QuillbeamGames::GlobalTimer::Instance();
    if (!Game::GameScreens::Build(*scene, Game::ViewContent::Load(registry))) {
        state.SkipWithError("the shipped pages do not read");
        return;
    }
    eng.Step(1.0f / 60.0f);
    eng.Step(1.0f / 60.0f);
    auto* c = ViewSystem::ViewController::Instance.Get();
    auto* page = c->GetInjectionInstance<Game::UI_ResultInfo>();
    auto* bar = c->GetInjectionInstance<Game::UI_TopBar>();
    Game::MainGamePlayData run;
    page->mainGamePlayData = &run;
    bar->mainGamePlayData = &run;
    Game::RuntimeSongData song;
    song.id = "Bench_B_01";
    song.title = "Bench";
    song.SetSongPackType(Game::SongPackType::B);
    int64_t frames = 0;
    for (auto _ : state) {
        run.LastGameResultInfo = Game::GameResultInfo(&song, false, 0.87f, 0.87f, 73500, {},
                                                      {Game::Currency::Type::Coin, 12});
        ++run.resultCount;
        Game::ScreenServices::Current().OnPlayerLevelLoaded.Invoke(false);
        c->ChangePage("Result");
        // From the page change to the end of the reveal (it starts when the page shows).
        for (int f = 0; f < 60 * 10 && page->IsRevealDone(); ++f, ++frames) eng.Step(1.0f / 60.0f);
        for (int f = 0; f < 60 * 10 && !page->IsRevealDone(); ++f, ++frames) eng.Step(1.0f / 60.0f);
        if (!page->IsRevealDone()) {
            state.SkipWithError("the reveal did not end");
            break;
        }
        c->ChangePage("SongList_Full");
        for (int f = 0; f < 60; ++f) eng.Step(1.0f / 60.0f);
    }
    state.counters["revealFrames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    Game::GameScreens::Uninstall();
    Game::ScreenServices::Reset();
}
BENCHMARK(BM_ResultPageReveal)->Unit(benchmark::kMillisecond);

}  // namespace
