#include "game/GameScene.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/OggVorbisStream.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderPipeline.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "game/GameShapes.h"
#include "game/GameTypes.h"
#include "game/SettingController.h"
#include "game/audio/AudioController.h"
#include "game/audio/BPMController.h"
#include "game/currency/CurrencySystem.h"
#include "game/player/Player.h"
#include "game/render/GameRenderPipeline.h"
#include "game/run/LevelEffects.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/NoteTemplates.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ViewContent.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/services/GifCamera.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/skin/SkinPreviewCamera.h"
#include "game/songs/CustomSongSettingFile.h"
#include "game/songs/EngineFilePicker.h"
#include "game/songs/EngineMusicAnalyzer.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongDisplayTables.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/splash/LoadingManager.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/SceneObjectStateManager.h"
#include "game/stage/StageBuilder.h"
#include "game/systems/PlayerSystem.h"
#include "game/tutorial/TutorialScene.h"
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
// exposed under its group's name. The music sits 5 dB under the effects so that a hit sound on
// a loud beat stays clear of full scale.
std::shared_ptr<engine::AudioMixer> MakeMixer() {
    auto mixer = engine::AudioMixer::Create("GameMixer");
    const std::pair<const char*, float> groups[] = {
        {"Music", -5.0f}, {"Lobby", -5.0f}, {"Sfx", 0.0f}, {"Voice", 0.0f}};
    for (const auto& [name, db] : groups) {
        auto group = mixer->AddGroup(name);
        group->SetVolumeDb(db);
        mixer->ExposeVolume(name, group);
    }
    return mixer;
}

GameSceneSounds s_sounds;

// A sound from the content root: decoded whole, or streamed from disk. None (logged) when the
// file is refused, missing or does not decode.
std::shared_ptr<engine::AudioClip> LoadSound(const char* relative, bool stream) {
    auto path = SongContent::Resolve(relative, true, "game sound");
    if (!path) return nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        engine::Log::Error("GameScene: the game sound " + path->string() + " is missing");
        return nullptr;
    }
    auto clip = stream ? engine::OggVorbisStream::LoadClip(path->string())
                       : engine::AudioClip::Load(path->string());
    if (!clip)
        engine::Log::Error("GameScene: the game sound " + path->string() + " does not decode");
    return clip;
}

GameSceneSounds LoadSounds() {
    GameSceneSounds s;
    s.lobbyMusic = LoadSound("Audio/Lobby.ogg", true);
    s.uiFail = LoadSound("Audio/Sfx/UIFail.ogg", false);
    s.wear = LoadSound("Audio/Sfx/Wear.ogg", false);
    s.noteHit = LoadSound("Audio/Sfx/NoteHit.ogg", false);
    s.tapHit = LoadSound("Audio/Sfx/TapHit.ogg", false);
    s.miss = LoadSound("Audio/Sfx/Miss.ogg", false);
    s.hurtExplode = LoadSound("Audio/Sfx/HurtExplode.ogg", false);
    s.looseExplode = LoadSound("Audio/Sfx/LooseExplode.ogg", false);
    s.pathHit = LoadSound("Audio/Sfx/PathHit.ogg", false);
    s.pathSurf = LoadSound("Audio/Sfx/PathSurf.ogg", false);
    s.soda = LoadSound("Audio/Sfx/Soda.ogg", false);
    s.uiClick = LoadSound("Audio/Sfx/UIClick.ogg", false);
    s.missionComplete = LoadSound("Audio/Sfx/MissionComplete.ogg", false);
    return s;
}

// The routine host outlives the game scene (kept across scene loads, made once per engine), so
// that a restart from the splash finds it again: a destroyed host stays gone for the process.
void KeepRoutineHost(engine::Scene& scene) {
    static engine::Handle<QuillbeamGames::RoutineManager> s_host;
    auto* engine = engine::Engine::TryCurrent();
    if (s_host.Get() || !engine) return;
    auto* host = engine::GameObject::Create("RoutineManager", &scene);
    s_host.Reset(host->AddComponent<QuillbeamGames::RoutineManager>());
    engine->DontDestroyOnLoad(host);
}

}  // namespace

void GameScene::Register(engine::Engine& engine, const GameSceneSettings& settings) {
    auto& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineTypes(registry);
    QuillbeamGames::GameSystem::RegisterGameSystemTypes(registry);
    EntityToPrefs::RegisterEntityToPrefsTypes(registry);
    QuillbeamGames::RegisterUtilityTypes(registry);
    RegisterGameTypes(registry);
    // The bloom and the screen grabs run for every camera of the game.
    engine::RenderPipeline::SetAsset(GameRenderPipeline::CreateAsset());

    // The splash starts cloud save and sign-in when it wakes.
    LoadingManager::StartCloudSaveAndAuth = &CloudSaveAndAuthManager::StartFromSplash;
    // The data assets the controller lists: made once, like the editor's asset files.
    auto runData = std::make_shared<MainGamePlayData>();
    runData->SetName("MainGamePlayData");
    runData->defaultSongID = settings.defaultSongID;
    runData->noteRateColor = {
        {0.38f, 0.98f, 1.0f, 1.0f}, {0.99f, 0.64f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f}};
    auto library = std::make_shared<SongSaveDataManager>();
    library->SetName("SongSaveDataManager");
    library->packs = settings.packs;
    library->highlightPacks = {settings.packs.empty() ? std::string() : settings.packs.front()};
    library->displayTablesFile = SongDisplayTables::kDefaultFile;
    library->customSongSettingFile = CustomSongSettingFile::kDefaultFile;
    static EngineMusicAnalyzer s_musicAnalyzer;  // stateless beyond its settings
    library->musicAnalyzer = &s_musicAnalyzer;
    static EngineFilePicker s_filePicker;
    library->filePicker = &s_filePicker;
    auto coins = std::make_shared<CurrencySystem>();
    coins->SetName("CurrencySystem");
    Currency coin;
    coin.type = Currency::Type::Coin;
    coins->datas.push_back(coin);
    auto players = PlayerSystem::CreateForGame(settings.playerLeaderboardId);
    auto skins = std::make_shared<PlayerSkinData>();
    skins->SetName("PlayerSkinData");
    skins->catalogueFile = PlayerSkinData::kDefaultCatalogueFile;
    auto luckyDraw = LuckyDrawSystem::CreateForGame();

    const bool withScreens = settings.withScreens;
    engine.RegisterScene(kName, [runData, library, coins, players, skins, luckyDraw,
                                 withScreens](engine::Scene& scene) {
        auto* systems = engine::GameObject::Create("Systems", &scene);
        KeepRoutineHost(scene);
        systems->AddComponent<QuillbeamGames::ObjectPoolManager>();
        systems->AddComponent<QuillbeamGames::GlobalTimer>();
        systems->AddComponent<QuillbeamGames::MainThreadDispatcher>();
        systems->AddComponent<SettingController>();
        s_sounds = LoadSounds();
        auto* audioObject = engine::GameObject::Create("Audio", &scene);
        auto* audio = audioObject->AddComponent<AudioController>();
        audio->mixer = MakeMixer();
        audio->defaultClip = s_sounds.lobbyMusic;
        audio->sfxUIFail = s_sounds.uiFail;
        audio->sfxWear = s_sounds.wear;
        LevelEffects::Add(scene, s_sounds);
        // What a picture of the run shows: the camera behind the rider's plane, the lanes and the
        // stage's backdrop. The run's objects sit under "Game", the lobby's under "Lobby"; the
        // scene-state manager shows one root or the other.
        GameShapes::AddCamera(scene);
        auto* gameRoot = engine::GameObject::Create("Game", &scene);
        auto* lobbyRoot = engine::GameObject::Create("Lobby", &scene);
        GameShapes::AddLanes(scene)->SetParent(gameRoot, false);
        auto* stageObject = engine::GameObject::Create("Environment", &scene);
        auto* stage = stageObject->AddComponent<EnvironmentController>();
        stage->envSetRoot.Reset(engine::GameObject::CreateChild("Stage", gameRoot)->transform());
        GameShapes::PaintNoteMaterials(*stage);
        auto* sceneState = stageObject->AddComponent<SceneObjectStateManager>();
        sceneState->gameObj.Reset(gameRoot);
        sceneState->lobbyObj.Reset(lobbyRoot);
        auto* riderObject = engine::GameObject::Create("Rider", &scene);
        auto* rider = riderObject->AddComponent<Player>();
        rider->playerSkinView.Reset(
            PlayerSkinView::AddToModel(GameShapes::AddRider(riderObject), false));
        sceneState->playerSkinPreview.Reset(SkinPreviewCamera::Build(lobbyRoot));
        // The rider reaches a little past the outer lanes (at -1 and 1) on both axes.
        rider->gameSize = engine::Vector2(1.2f, 1.2f);
        rider->pathHitSfx = s_sounds.pathHit;
        rider->sodaSFX = s_sounds.soda;
        // The surf loop: silent until the rider surfs a road, then eased to its volume.
        auto* surf = engine::GameObject::CreateChild("PathSfx", riderObject)
                         ->AddComponent<engine::AudioSource>();
        surf->SetPlayOnAwake(false);
        surf->SetClip(s_sounds.pathSurf);
        surf->SetLoop(true);
        surf->SetVolume(0.0f);
        auto sfxGroups = audio->mixer->FindMatchingGroups("Sfx");
        if (!sfxGroups.empty()) surf->SetOutputAudioMixerGroup(sfxGroups.front());
        rider->pathSfx.Reset(surf);
        GifCamera::Build(scene, riderObject->transform());
        NoteTemplates::Create(*runData, rider, *stage);
        TutorialScene::Build(scene, *runData, s_sounds.missionComplete,
                             sfxGroups.empty() ? nullptr : sfxGroups.front());

        if (withScreens)
            GameScreens::Build(scene, ViewContent::Load(engine::TypeRegistry::Global()));
        auto* controllerObject = engine::GameObject::Create("ApplicationController", &scene);
        auto* controller = controllerObject->AddComponent<ApplicationController>();
        controller->gamePlayDatas = {runData};
        controller->assetLifeCycles = {library, coins, players, skins, luckyDraw};
        // The beat clock follows the run clock and the output's spectrum. Its object comes after
        // the controller's, so its frame step reads the clock that the run has just advanced.
        auto* bpm =
            engine::GameObject::Create("BPMController", &scene)->AddComponent<BPMController>();
        // The backdrops, read from the content root like the editor's prefabs.
        stage->environmentData = StageBuilder::LoadAll({stage, riderObject->transform(), bpm});
    });
}

const GameSceneSounds& GameScene::Sounds() {
    return s_sounds;
}

MainGamePlayData* GameScene::RunData() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetGameplayData<MainGamePlayData>() : nullptr;
}

}  // namespace Game
