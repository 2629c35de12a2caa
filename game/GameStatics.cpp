/*
 * Puts the process-wide state of the game, its frameworks and the engine back to a blank start in
 * one call, so that another game can be brought up in the same process. It holds no state of its
 * own: it calls the reset of each owner in turn, or clears a shared list, hook or pointer
 * directly. The order runs from the game's own classes through the frameworks to the engine, with
 * the preference layer last.
 */
#include "game/GameStatics.h"

#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/GameService.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/RenderPipeline.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/Services.h"
#include "engine/ui/Screen.h"
#include "entity_to_prefs/PrefsStatics.h"
#include "game/SettingController.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioController.h"
#include "game/audio/BPMController.h"
#include "game/camera/CameraController.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/Player.h"
#include "game/render/RefractionSwitch.h"
#include "game/render/ShaderPropertiesController.h"
#include "game/render/VFXLevelSwitch.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/RunScreens.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_FolderPackItem.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongList.h"
#include "game/services/AdFactory.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/services/DebugOptions.h"
#include "game/services/ServiceAPI.h"
#include "game/services/VIPManager.h"
#include "game/skin/PlayerSkinData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongContent.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/splash/LoadingManager.h"
#include "game/systems/SimpleLeaderBoard.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"

namespace Game {

// Game code is reset while the engine's services and the preferences have not yet been reset, so a
// new entry belongs in the group of its layer. Once the controller's instance is null,
// GameScene::RunData returns nullptr until a controller is in place again.
void GameStatics::Reset() {
    // The run and its objects.
    MainGamePlayData::ResetStatics();
    NoteAgent::AllNoteBehaviourBase.clear();
    NoteBehaviour_Tap::ClearList();
    Player::ResetStatics();
    CameraController::ResetStatics();
    // Rendering.
    VFXLevelSwitch::ResetStatics();
    RefractionSwitch::ResetStatics();
    ShaderPropertiesController::ResetStatics();
    // Null takes out the installed screens; the next start has to install its own.
    IRunScreens::Install(nullptr);
    // Audio.
    AudioController::ResetStatics();
    BPMController::ResetStatics();
    Oboe::Clip::OboeAudioSource::ResetOneShotPlayers();
    // Songs.
    SongSaveDataManager::ResetStatics();
    SongContent::Reset();
    RuntimeSongData::ResetStatics();
    PlayerSkinData::ResetStatics();
    UI_CurrencyBar::ResetStatics();
    ScreenLinks::Reset();
    UI_Notify::ResetStatics();
    UI_FolderPackItem::ResetStatics();
    UI_SongItem::ResetStatics();
    // Settings and analytics.
    SettingController::Reset();
    AnalyticsManager::Reset();
    // The game service opens again on the next data folder.
    SimpleLeaderBoard::Reset();
    VIPManager::InstallRewardRequest(nullptr);
    VIPManager::OnDoAdLimitDouble.Clear();
    AdFactory::ResetStatics();
    ServiceAPI::ResetStatics();
    CloudSaveAndAuthManager::ResetStatics();
    CloudSaveAndAuthManager::ResetInstance();
    LoadingManager::ResetStatics();
    DebugOptions::ResetStatics();
    engine::GameService::Reset();
    // The frameworks.
    QuillbeamGames::GameSystem::ApplicationController::Instance = nullptr;
    QuillbeamGames::ObjectPoolManager::ResetForTests();
    QuillbeamGames::GlobalTimer::ResetForTests();
    // GameScene's builder keeps its own handle to the routine host, which is not cleared here. It
    // makes a new host only when that handle reads empty.
    QuillbeamGames::RoutineManager::ResetForTests();
    QuillbeamGames::Yielders::ResetForTests();
    // The engine and the preference layer.
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Services::ResetAll();  // local notifications too
    engine::MainThreadHandoff::Reset();
    engine::Platform::Reset();
    // GameScene::Register sets the game's pipeline asset, so a later start registers again before
    // its cameras rely on the bloom and the screen grabs.
    engine::RenderPipeline::Reset();
    engine::LocalizationManager::Reset();
    // A PrefsStoreProvider shares ownership of its store, so a provider still held elsewhere keeps
    // that store alive past this call.
    EntityToPrefs::PrefsStatics::Reset();
}

}  // namespace Game
