/*
 * Shows the loading overlay and checks that its leave button appears after five seconds of game
 * time and then closes the overlay.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_Loading.h"

namespace game_test {
namespace {

class LoadingTest : public ScreensTest {
  protected:
    void SetUp() override { Boot(); }
    bool LeaveButtonShown() const {
        auto* close = ui.Find("Loading", "Loading", "Close");
        return close && close->activeInHierarchy();
    }
};

TEST_F(LoadingTest, TheLeaveButtonIsHiddenForFiveSecondsOfEachShowAndThenLeavesTheOverlay) {
    // The second round shows that the wait starts afresh on each show. The checks at 4.8 s and 5.2
    // s bracket the five seconds.
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        Controller()->ShowOverlayViewPage("Loading");
        ui.StepSeconds(4.8f);
        ASSERT_TRUE(Live("Loading"));
        EXPECT_FALSE(LeaveButtonShown());
        ui.StepSeconds(0.4f);
        EXPECT_TRUE(LeaveButtonShown());
        EXPECT_TRUE(ui.Click("Loading", "Loading", "Close"));
        Settle();
        EXPECT_FALSE(Live("Loading"));
    }
}

TEST_F(LoadingTest, TheWaitCountsGameTime) {
    E().SetTimeScale(0.5f);
    Controller()->ShowOverlayViewPage("Loading");
    // 6 s of frames are 3 s of game time.
    ui.StepSeconds(6.0f);
    EXPECT_FALSE(LeaveButtonShown());
    // Together 10.4 s of frames, which at half speed are 5.2 s of game time, just past the wait.
    ui.StepSeconds(4.4f);
    EXPECT_TRUE(LeaveButtonShown());
    E().SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game_test
