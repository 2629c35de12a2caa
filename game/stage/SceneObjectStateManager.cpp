#include "game/stage/SceneObjectStateManager.h"

#include "game/stage/EnvironmentController.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

void SceneObjectStateManager::OnEnterLobby() {
    EnvironmentController::SetLobbyBloomColor();
    UpdateSceneObjectState();
}

void SceneObjectStateManager::UpdateSceneObjectState() {
    auto* app = ApplicationController::Instance;
    if (!app) return;
    // The controller names the run's state after stepping the run, so within the step in which
    // the result's routine starts it still says Playing: the run controller knows already.
    auto game = app->CurrentGameState();
    if (auto* run = app->GetGamePlayController(); run && run->isInResult())
        game = ApplicationController::GameState::Result;
    UpdateSceneObjectState(app->CurrentApplicationState(), game);
}

void SceneObjectStateManager::UpdateSceneObjectState(
    ApplicationController::ApplicationState application, ApplicationController::GameState game) {
    const bool lobby = application == ApplicationController::ApplicationState::Lobby;
    const bool gaming = application == ApplicationController::ApplicationState::Gaming;
    const bool result = game == ApplicationController::GameState::Result;
    if (auto* o = lobbyObj.Get()) o->SetActive(lobby || result);
    if (auto* o = gameObj.Get()) o->SetActive(gaming && !result);
}

}  // namespace Game
