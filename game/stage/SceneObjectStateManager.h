#pragma once
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

class PlayerSkinView;

// Switches between the lobby's and the run's scene objects by the application state: the lobby
// root shows in the lobby and on the result page, the run's root during a run. Main thread only.
class SceneObjectStateManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // Settings: the scene roots of the lobby and of the run.
    engine::Handle<engine::GameObject> lobbyObj;
    engine::Handle<engine::GameObject> gameObj;
    // The skin preview of the lobby: the rider behind the skin page.
    engine::Handle<PlayerSkinView> playerSkinPreview;

    void Init() override {}
    // The lobby's bloom colour, then the roots' states.
    void OnEnterLobby() override;
    // By the application controller's states (nothing without a controller).
    void UpdateSceneObjectState();
    void UpdateSceneObjectState(
        QuillbeamGames::GameSystem::ApplicationController::ApplicationState application,
        QuillbeamGames::GameSystem::ApplicationController::GameState game);
};

}  // namespace Game
