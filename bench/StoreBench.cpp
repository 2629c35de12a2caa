// The shipped store page with its three daily gifts, on a page controller and the screen
// coordinator. BM_StoreFrame: one 1/60 s frame of the lobby with the store up. BM_StoreDotsRefresh:
// one refresh of every registered notification dot (the navigation bar's store dot asks every
// gift, each gift's own dot asks itself): argument 0 with every gift claimable, 1 with every gift
// claimed today.
#include <benchmark/benchmark.h>

#include "bench/ShippedLobby.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"
#include "utility/utilitys/Utility.h"
#include "viewsystem/ViewController.h"

namespace {

using Lobby = bench_support::ShippedLobby;

Game::UI_StoreScrollView* OpenStore(Lobby& lobby) {
    if (!lobby.manager) return nullptr;
    ViewSystem::ViewController::Instance->ChangePage("Store");
    lobby.Step(90);
    return Game::UI_StoreScrollView::Instance();
}

void BM_StoreFrame(benchmark::State& state) {
    Lobby lobby;
    if (!OpenStore(lobby)) {
        state.SkipWithError("the shipped pages have no store");
        return;
    }
    for (auto _ : state) lobby.Step(1);
}
BENCHMARK(BM_StoreFrame)->Unit(benchmark::kMicrosecond);

void BM_StoreDotsRefresh(benchmark::State& state) {
    Lobby lobby;
    auto* store = OpenStore(lobby);
    if (!store) {
        state.SkipWithError("the shipped pages have no store");
        return;
    }
    if (state.range(0) == 1) {
        for (auto& item : store->freeDaily) {
            item->lastOpenedTimestamp = QuillbeamGames::Utility::GetTimeStamp();
            EntityToPrefs::PrefsMapper::Save(*item);
        }
    }
    for (auto _ : state) Game::UI_Notify::Refresh();
}
BENCHMARK(BM_StoreDotsRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
