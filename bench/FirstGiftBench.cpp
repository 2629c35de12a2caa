// The first gift's claim on the shipped pages over the home page: a page controller, the screen
// coordinator and a run data with a coin purse of the benchmark's own. BM_FirstGiftClaim: one
// iteration shows the gift, claims it (500 coins, 100 coin flyers aimed at the lobby's coin
// counter) and steps 1/60 s frames until every flyer has landed and the overlay has gone; the
// claim flag is then cleared for the next one. The counter is the lobby's copy (the result page's
// bar is hidden), found through the shown counters.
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
    int Flying() const {
        auto* trace = manager->coinTraceTemplate;
        auto* pool = trace ? QuillbeamGames::ObjectPoolManager::GetObjectPool(trace) : nullptr;
        return pool ? pool->UsingCount() : 0;
    }

    engine::Engine eng;
    Game::UIManager* manager = nullptr;
    Game::CurrencySystem coins;
    Game::MainGamePlayData run;
};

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
                        (lobby.Flying() > 0 || c->IsOverPageLive(Game::UI_FirstGift::kPage, true));
             ++f, ++frames)
            lobby.Step(1);
        if (lobby.Flying() > 0) {
            state.SkipWithError("the coins did not land");
            break;
        }
    }
    state.counters["landingFrames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstGiftClaim)->Unit(benchmark::kMillisecond);

}  // namespace
