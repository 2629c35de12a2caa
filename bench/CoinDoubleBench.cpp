// The coin-double button on the shipped home page: a page controller, the screen coordinator and
// a run data with a coin purse of the benchmark's own, on the home page. BM_HomeFrame: one
// iteration is one 1/60 s frame of the home page; argument 0 with the free offer, 1 while a coin
// double runs (its countdown timer reports and the label relocalises every frame).
// BM_CoinDoubleRefresh: one redraw of the button while a double runs (the timer renewed).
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
#include "game/screens/UI_AdLimitDoubleBtn.h"
#include "game/screens/ViewContent.h"
#include "game/services/VIPManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemTypes.h"

namespace {

using Lobby = bench_support::ShippedLobby;

void BM_HomeFrame(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.manager) {
        state.SkipWithError("the shipped pages do not read");
        return;
    }
    if (state.range(0) == 1) {
        // A double far from its end, so it runs through every iteration.
        Game::VIPManager::NextDoubleRewardEffectTime(
            QuillbeamGames::GlobalTimer::CurrentTimeStamp() + 1000000);
        Game::VIPManager::OnDoAdLimitDouble.Invoke();
    }
    for (auto _ : state) lobby.Step(1);
}
BENCHMARK(BM_HomeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CoinDoubleRefresh(benchmark::State& state) {
    Lobby lobby;
    auto* button =
        lobby.manager ? lobby.eng.FindObjectOfType<Game::UI_AdLimitDoubleBtn>() : nullptr;
    if (!button) {
        state.SkipWithError("the shipped home page has no coin-double button");
        return;
    }
    Game::VIPManager::NextDoubleRewardEffectTime(QuillbeamGames::GlobalTimer::CurrentTimeStamp() +
                                                 1000000);
    for (auto _ : state) {
        button->RefreshView();
        // The disposed timer is dropped at the frame's end, as in the game.
        lobby.Step(1);
    }
}
BENCHMARK(BM_CoinDoubleRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
