/*
 * These tests call the scene state manager directly with pairs of application and game state and
 * check which of two root objects is active. No game scene is loaded: the roots are two empty
 * objects handed to the manager, so nothing but its own choice decides the result.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/GameFixture.h"
#include "game/skin/PlayerSkinView.h"
#include "game/stage/SceneObjectStateManager.h"
#include "gamesystem/ApplicationController.h"

namespace {

using QuillbeamGames::GameSystem::ApplicationController;
using AppState = ApplicationController::ApplicationState;
using GameState = ApplicationController::GameState;

// Adds nothing to the base fixture and only gives these tests their own suite name.
class SceneObjectStateTest : public game_test::GameTest {};

TEST_F(SceneObjectStateTest, TheLobbyRootShowsInTheLobbyAndOnTheResultTheRunsRootDuringARun) {
    struct Case {
        AppState application;
        GameState game;
        bool lobby, run;
    };
    // The Result rows matter most: the lobby root shows there even while the application is still
    // Gaming, so the application state alone does not decide. In the other Gaming rows, the run's
    // root shows.
    const Case cases[] = {
        {AppState::Lobby, GameState::OutsideGamePlay, true, false},
        {AppState::Gaming, GameState::OutsideGamePlay, false, true},
        {AppState::Gaming, GameState::Playing, false, true},
        {AppState::Gaming, GameState::Pause, false, true},
        {AppState::Gaming, GameState::Continuing, false, true},
        {AppState::Gaming, GameState::Result, true, false},
        {AppState::Lobby, GameState::Result, true, false},
    };
    auto* scene = E().CreateScene("S");
    auto* manager =
        engine::GameObject::Create("State", scene)->AddComponent<Game::SceneObjectStateManager>();
    auto* lobby = engine::GameObject::Create("Lobby", scene);
    auto* game = engine::GameObject::Create("Game", scene);
    manager->lobbyObj.Reset(lobby);
    manager->gameObj.Reset(game);
    for (const Case& c : cases) {
        // Packs both states into one number for the failure message, application times ten plus
        // game.
        SCOPED_TRACE(static_cast<int>(c.application) * 10 + static_cast<int>(c.game));
        // From the opposite state, so that every case switches what it claims.
        lobby->SetActive(!c.lobby);
        game->SetActive(!c.run);
        manager->UpdateSceneObjectState(c.application, c.game);
        EXPECT_EQ(lobby->activeSelf(), c.lobby);
        EXPECT_EQ(game->activeSelf(), c.run);
    }
    // No preview was ever assigned, so the calls above also show that the manager works without
    // one.
    EXPECT_EQ(manager->playerSkinPreview.Get(), nullptr);
}

// Neither root is assigned here. There is nothing to compare, and the test passes by getting
// through both calls without a crash.
TEST_F(SceneObjectStateTest, WithoutRootsNothingHappens) {
    auto* scene = E().CreateScene("S");
    auto* manager =
        engine::GameObject::Create("State", scene)->AddComponent<Game::SceneObjectStateManager>();
    manager->UpdateSceneObjectState(AppState::Gaming, GameState::Playing);
    manager->OnEnterLobby();
    SUCCEED();
}

}  // namespace
