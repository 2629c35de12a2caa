// The first gift's claim on the shipped pages over the home page: a page controller, the screen
// coordinator and a run data with a coin purse of the benchmark's own. BM_FirstGiftClaim: one
// iteration shows the gift, claims it (500 coins, 100 coin flyers aimed at the lobby's coin
// counter) and steps 1/60 s frames until every flyer has landed and the overlay has gone; the
// claim flag is then cleared for the next one. The counter is the lobby's copy (the result page's
// bar is hidden), found through the shown counters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/ShippedLobby.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Screen.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"
#include "game/GameTypes.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_FirstGift.h"
#include "game/screens/ViewContent.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

using Lobby = bench_support::ShippedLobby;

// Coin flyers in flight.
int Flying(const Lobby& lobby) {
    auto* trace = lobby.manager->coinTraceTemplate;
    auto* pool = trace ? QuillbeamGames::ObjectPoolManager::GetObjectPool(trace) : nullptr;
    return pool ? pool->UsingCount() : 0;
}

void BM_FirstGiftClaim(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.manager) {
        state.SkipWithError("the shipped pages do not read");
        return;
    }
    auto* c = Lobby::controller();
    int64_t frames = 0;
    for (auto _ : state) {
        EntityToPrefs::PrefsProvider::SetInt(Game::UI_FirstGift::PP_FirstGift, 0);
        Game::UI_FirstGift::TryShow();
        lobby.Step(30);
        Game::UI_FirstGift* gift = nullptr;
        for (auto* g : lobby.eng.FindObjectsOfType<Game::UI_FirstGift>()) gift = g;
        if (!gift) {
            state.SkipWithError("the first gift did not show");
            break;
        }
        gift->mainGamePlayData = &lobby.run;
        gift->Claim();
        for (int f = 0; f < 60 * 10 &&
                        (Flying(lobby) > 0 || c->IsOverPageLive(Game::UI_FirstGift::kPage, true));
             ++f, ++frames)
            lobby.Step(1);
        if (Flying(lobby) > 0) {
            state.SkipWithError("the coins did not land");
            break;
        }
    }
    state.counters["landingFrames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstGiftClaim)->Unit(benchmark::kMillisecond);

}  // namespace
