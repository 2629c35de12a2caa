/*
 * Brings the game's screens up in an engine of its own and runs frames until the song list page
 * has been asked for and given time to settle, after which a benchmark goes on with Step. The
 * registries, preferences, services and singletons involved are process-wide, so the constructor
 * resets or replaces much of that state before it builds the screens. For the same reason two
 * lobbies must not be alive at once. A caller has to check manager for null before it relies on
 * the page or the purse.
 */
#pragma once
// The shipped screens on the home page, for one benchmark function: a page controller, the
// screen coordinator and a run data with a coin purse of the benchmark's own. Header only, for
// the lobby benchmarks.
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
#include "game/screens/ViewContent.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewSystemTypes.h"

namespace bench_support {

class ShippedLobby {
  public:
    ShippedLobby() {
        // The last argument 0 keeps a content root that is already set in the environment.
        setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(registry);
        QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
        Game::RegisterGameTypes(registry);
        EntityToPrefs::PrefsProvider::Reset();
        // The in-memory store has to be in place before the flag below is written, or the flag
        // would go to another provider.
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
        // The constructor still completes here, so the destructor will run, but the purse is not
        // filled, run gets no currency system and no page is opened.
        if (!manager) return;
        Step(2);
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        // The purse gets its one coin entry before Init, and run is handed the purse only after
        // that.
        coins.datas.push_back(coin);
        coins.Init();
        run.currencySystem = &coins;
        controller()->ChangePage("SongList_Full");
        // 90 frames of 1/60 s give the page change 1.5 s of engine time.
        Step(90);
    }
    // The body runs before the members are destroyed, so the screens are uninstalled while the
    // engine still exists.
    ~ShippedLobby() {
        Game::GameScreens::Uninstall();
        Game::ScreenServices::Reset();
        engine::Screen::Reset();
    }
    static ViewSystem::ViewController* controller() {
        return ViewSystem::ViewController::Instance.Get();
    }
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) eng.Step(1.0f / 60.0f);
    }

    engine::Engine eng;
    Game::UIManager* manager = nullptr;
    // Declared before run, so it is destroyed after it: run holds a plain pointer to this object.
    Game::CurrencySystem coins;
    Game::MainGamePlayData run;
};

}  // namespace bench_support
