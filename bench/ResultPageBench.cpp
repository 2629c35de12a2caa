// The result page's reveal on the shipped pages: a page controller, the screen coordinator and
// a run data of the benchmark's own (no run is played). One iteration shows the page for a new
// result, steps 1/60 s frames until its reveal has ended (the count, the coins and their 44
// flyers, the slide of a 0.87 share, the experience run without a level-up) and goes back to
// the lobby's page.
#include <benchmark/benchmark.h>

#include "ShippedLobby.h"
#include "game/screens/UI_ResultInfo.h"
#include "game/screens/UI_TopBar.h"
#include "game/songs/RuntimeSongData.h"
#include "utility/components/PerlinShaker.h"

namespace {

void BM_ResultPageReveal(benchmark::State& state) {
    // The benchmark runs this function more than once, each time with an engine of its own.
    QuillbeamGames::PerlinShaker::ResetForTests();
    bench_support::ShippedLobby lobby;
    if (!lobby.manager) {
        state.SkipWithError("the shipped pages do not read");
        return;
    }
    Game::ScreenServices::Current().playerLevel = [] {
        return Game::PlayerLevelValues{2, 45000, 62000, 2, 12000, 62000};
    };
    engine::Engine& eng = lobby.eng;
    auto* c = ViewSystem::ViewController::Instance.Get();
    auto* page = c->GetInjectionInstance<Game::UI_ResultInfo>();
    auto* bar = c->GetInjectionInstance<Game::UI_TopBar>();
    Game::MainGamePlayData& run = lobby.run;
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
}
BENCHMARK(BM_ResultPageReveal)->Unit(benchmark::kMillisecond);

}  // namespace
