#include "game/stage/SceneObjectStateManager.h"

#include "game/stage/EnvironmentController.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

void SceneObjectStateManager::OnEnterLobby() {
    EnvironmentController::SetLobbyBloomColor();
    UpdateSceneObjectState();
}

void SceneObjectStateManager::UpdateSceneObjectState() {
    if (auto* app = ApplicationController::Instance)
        UpdateSceneObjectState(app->CurrentApplicationState(), app->CurrentGameState());
}

void SceneObjectStateManager::UpdateSceneObjectState(ApplicationController::ApplicationState application,
                                                     ApplicationController::GameState game) {
    const bool lobby = application == ApplicationController::ApplicationState::Lobby;
    const bool gaming = application == ApplicationController::ApplicationState::Gaming;
    const bool result = game == ApplicationController::GameState::Result;
    if (auto* o = lobbyObj.Get()) o->SetActive(lobby || result);
    if (auto* o = gameObj.Get()) o->SetActive(gaming && !result);
}

}  // namespace Game
