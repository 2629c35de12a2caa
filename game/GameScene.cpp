#include "game/GameScene.h"

#include <memory>

#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "game/GameTypes.h"
#include "game/SettingController.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/NoteTemplates.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/UtilityTypes.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/MainThreadDispatcher.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

namespace {

// The game's mixer: music, lobby music, effects and voice under the master, each volume
// exposed under its group's name at 0 dB.
std::shared_ptr<engine::AudioMixer> MakeMixer() {
    auto mixer = engine::AudioMixer::Create("GameMixer");
    for (const char* name : {"Music", "Lobby", "Sfx", "Voice"}) {
        auto group = mixer->AddGroup(name);
        mixer->ExposeVolume(name, group);
    }
    return mixer;
}

}  // namespace

void GameScene::Register(engine::Engine& engine, const GameSceneSettings& settings) {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    EntityToPrefs::RegisterEntityToPrefsTypes(registry);
    QuillbeamGames::RegisterUtilityTypes(registry);
    RegisterGameTypes(registry);

    // The data assets the controller lists: made once, like the editor's asset files.
    auto runData = std::make_shared<MainGamePlayData>();
    runData->SetName("MainGamePlayData");
    runData->defaultSongID = settings.defaultSongID;
    runData->noteRateColor = {{0.38f, 0.98f, 1.0f, 1.0f}, {0.99f, 0.64f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f}};
    auto library = std::make_shared<SongSaveDataManager>();
    library->SetName("SongSaveDataManager");
    library->packs = settings.packs;
    library->highlightPacks = {settings.packs.empty() ? std::string() : settings.packs.front()};
    library->hardTypeTextColor = {{0.4f, 0.9f, 0.5f, 1}, {0.4f, 0.7f, 1.0f, 1}, {1.0f, 0.4f, 0.5f, 1}};
    auto coins = std::make_shared<CurrencySystem>();
    coins->SetName("CurrencySystem");
    Currency coin;
    coin.type = Currency::Type::Coin;
    coins->datas.push_back(coin);

    engine.RegisterScene(kName, [runData, library, coins](engine::Scene& scene) {
        auto* systems = engine::GameObject::Create("Systems", &scene);
        systems->AddComponent<QuillbeamGames::RoutineManager>();
        systems->AddComponent<QuillbeamGames::ObjectPoolManager>();
        systems->AddComponent<QuillbeamGames::GlobalTimer>();
        systems->AddComponent<QuillbeamGames::MainThreadDispatcher>();
        systems->AddComponent<SettingController>();
        auto* audio = engine::GameObject::Create("Audio", &scene)->AddComponent<AudioController>();
        audio->mixer = MakeMixer();
        auto* rider = engine::GameObject::Create("Rider", &scene)->AddComponent<Player>();
        // The rider reaches a little past the outer lanes (at -1 and 1) on both axes.
        rider->gameSize = engine::Vector2(1.2f, 1.2f);
        NoteTemplates::Create(*runData, rider);

        auto* controllerObject = engine::GameObject::Create("ApplicationController", &scene);
        auto* controller = controllerObject->AddComponent<ApplicationController>();
        controller->gamePlayDatas = {runData};
        controller->assetLifeCycles = {library, coins};
    });
}

MainGamePlayData* GameScene::RunData() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetGameplayData<MainGamePlayData>() : nullptr;
}

}  // namespace Game
