#include <gtest/gtest.h>

#include "engine/Input.h"
#include "game/GameSceneFixture.h"
#include "gamesystem/GamePlayController.h"

namespace game_test {
namespace {

bool FingerDown() {
    for (const auto& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled)
            return true;
    }
    return false;
}

// The autoplay player's hand is off the screen while the continue prompt waits (so that the
// prompt's buttons can be pressed), and back on the rider once the run goes on.
TEST_F(GameSceneTest, TheAutoplayHandLeavesTheScreenWhileTheContinuePromptWaits) {
    int inGame = 0, continuing = 0, downWhileContinuing = 0, perfectAtPrompt = -1;
    bool sawContinue = false;
    onFrame = [&] {
        if (!run || !app->IsInGame()) return;
        ++inGame;
        // Ten seconds in, the hearts are gone and the run fails, as at the last heart's loss.
        if (inGame == 600) {
            run->heartCount = 0;
            app->GetGamePlayController()->FailedGamePlay();
        }
        if (app->GetGamePlayController()->IsContinueing()) {
            sawContinue = true;
            if (perfectAtPrompt < 0) perfectAtPrompt = run->tally.perfect;
            // From the second frame of the prompt (the first lifts the finger).
            if (++continuing > 1 && FingerDown()) ++downWhileContinuing;
        }
    };
    ASSERT_TRUE(Play("EDM_B_01", /*firstLaunch=*/false, 60 * 90));
    ASSERT_TRUE(sawContinue);
    EXPECT_GT(continuing, 30);  // the prompt's 0.66 s wait at least
    EXPECT_EQ(downWhileContinuing, 0);
    EXPECT_EQ(continues, 1);
    // The hand came back: notes after the continue were hit.
    EXPECT_GT(run->tally.perfect, perfectAtPrompt);
    EXPECT_EQ(run->tally.continuesAccepted, 1);
}

}  // namespace
}  // namespace game_test
