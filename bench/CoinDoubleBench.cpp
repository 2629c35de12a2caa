// The coin-double button on the shipped home page: a page controller, the screen coordinator and
// a run data with a coin purse of the benchmark's own, on the home page. BM_HomeFrame: one
// iteration is one 1/60 s frame of the home page; argument 0 with the free offer, 1 while a coin
// double runs (its countdown timer reports and the label relocalises every frame).
// BM_CoinDoubleRefresh: one redraw of the button while a double runs (the timer renewed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

constexpr float kFrame = 1.0f / 60.0f;

// The shipped screens on the home page, for one benchmark function.
class Lobby {
  public:
    Lobby() {
        setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(registry);
        QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
        Game::RegisterGameTypes(registry);
        EntityToPrefs::PrefsProvider::Reset();
        EntityToPrefs::PrefsProvider::SetProvider(
            std::make_shared<EntityToPrefs::PrefsStoreProvider>(
                std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory())));
        EntityToPrefs::PrefsProvider::SetInt(Game::MainGamePlayData::firstTimeFlag, 0);
        ViewSystem::ResetViewSystemStatics();
        engine::Resources::Clear();
        QuillbeamGames::GlobalTimer::ResetForTests();
        QuillbeamGames::RoutineManager::ResetForTests();
        QuillbeamGames::ObjectPoolManager::ResetForTests();
        Game::ScreenServices::Reset();
        engine::Screen::SetResolution(1080, 1920);
        auto* scene = eng.CreateScene("Game");
        engine::GameObject::Create("Systems", scene)
            ->AddComponent<QuillbeamGames::RoutineManager>();
        QuillbeamGames::GlobalTimer::Instance();
        manager = Game::GameScreens::Build(*scene, Game::ViewContent::Load(registry));
        if (!manager) return;
        Step(2);
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coins.datas.push_back(coin);
        coins.Init();
        run.currencySystem = &coins;
        controller()->ChangePage("SongList_Full");
        Step(90);
    }
    ~Lobby() {
        Game::GameScreens::Uninstall();
        Game::ScreenServices::Reset();
        engine::Screen::Reset();
    }
    static ViewSystem::ViewController* controller() {
        return ViewSystem::ViewController::Instance.Get();
    }
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) eng.Step(kFrame);
    }

    engine::Engine eng;
    Game::UIManager* manager = nullptr;
    Game::CurrencySystem coins;
    Game::MainGamePlayData run;
};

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
