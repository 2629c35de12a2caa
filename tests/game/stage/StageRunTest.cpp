#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "game/GameSceneFixture.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentSet.h"
#include "game/stage/SceneObjectStateManager.h"

namespace {

using Game::EnvironmentController;
using QuillbeamGames::GameSystem::ApplicationController;
using GameState = ApplicationController::GameState;

class StageRunTest : public game_test::GameSceneTest {};

// A whole run of a song whose chart steps the stage at 3.9 s (step 0), 11.6 s (1) and 19.4 s (2):
// the run's root shows while it plays, the lobby's on the result and in the lobby; the bloom is
// the backdrop's while it plays and the lobby's on the result and in the lobby.
TEST_F(StageRunTest, ARunShowsItsBackdropStepByStepAndTheResultAndLobbyTakeTheLobbysLook) {
    const engine::Color lobby = EnvironmentController::lobbyBloomColor;
    std::map<std::string, int> wrong;
    std::vector<int> steps;
    std::string stage;
    bool sawResult = false, sawPlaying = false;
    onFrame = [&] {
        auto* env = run->environmentController;
        auto* state = run->sceneObjectStateManager;
        if (!env || !state) {
            ++wrong["not injected"];
            return;
        }
        auto* gameRoot = state->gameObj.Get();
        auto* lobbyRoot = state->lobbyObj.Get();
        const engine::Color bloom =
            engine::Shader::GetGlobalColor(EnvironmentController::globalBloomColorID());
        const GameState game = app->CurrentGameState();
        // Until the end time: on the frame that reaches it the result's routine starts.
        if (app->IsInGame() && game == GameState::Playing && Game::MainGamePlayData::isGameReady &&
            run->gameTimeCounter < run->gameEndingTime) {
            sawPlaying = true;
            auto* set = env->currentSet.Get();
            if (!set) {
                ++wrong["no backdrop while playing"];
                return;
            }
            stage = set->id;
            if (steps.empty() || steps.back() != set->lastIndex())
                steps.push_back(set->lastIndex());
            if (!gameRoot->activeSelf() || lobbyRoot->activeSelf()) ++wrong["roots while playing"];
            if (bloom != set->bloomColor) ++wrong["bloom while playing"];
            const float t = run->gameTimeCounter;
            const int expected = t > 19.36f ? 2 : t > 11.62f ? 1 : 0;
            if ((t < 11.6f || t > 11.64f) && (t < 19.34f || t > 19.38f) &&
                set->lastIndex() != expected)
                ++wrong["step at the chart's times"];
        }
        // The result's routine plays the screen transition first, then shows the lobby's
        // objects in the lobby's bloom; from then on they stay.
        if (game == GameState::Result) {
            const bool lobbyLook =
                !gameRoot->activeSelf() && lobbyRoot->activeSelf() && bloom == lobby;
            if (sawResult && !lobbyLook) ++wrong["the lobby's look went on the result"];
            sawResult = sawResult || lobbyLook;
        }
    };
    ASSERT_TRUE(Play("EDM_A_01", true));
    EXPECT_TRUE(sawPlaying);
    EXPECT_TRUE(sawResult);
    for (const auto& [what, count] : wrong) ADD_FAILURE() << what << ": " << count << " frames";
    EXPECT_EQ(stage, "Purple");
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // Back in the lobby.
    auto* state = run->sceneObjectStateManager;
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->lobbyObj->activeSelf());
    EXPECT_FALSE(state->gameObj->activeSelf());
    EXPECT_EQ(engine::Shader::GetGlobalColor(EnvironmentController::globalBloomColorID()), lobby);
}

}  // namespace
