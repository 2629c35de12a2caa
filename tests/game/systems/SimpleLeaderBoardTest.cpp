/*
 * Checks that score reports and leaderboard views are passed on to the current game service, and
 * that the answer to a report ends up in the log. Tests that install a fake read the calls it
 * recorded; the one that doesn't uses the offline board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameService.h"
#include "game/GameFixture.h"
#include "game/systems/SimpleLeaderBoard.h"
#include "support/FakeGameService.h"

namespace {

using Game::SimpleLeaderBoard;
using testing_support::FakeGameService;

class SimpleLeaderBoardTest : public game_test::GameTest {};

TEST_F(SimpleLeaderBoardTest, TheAnswerToAReportIsLogged) {
    auto fake = std::make_shared<FakeGameService>();
    engine::GameService::Set(fake);
    // Too large for 32 bits, so a narrowing anywhere on the way would change the reported value.
    SimpleLeaderBoard::SubmitScore(5000000000LL, "board");
    EXPECT_EQ(fake->reports, (std::vector<FakeGameService::Report>{{5000000000LL, "board"}}));
    EXPECT_TRUE(log.sink->Contains("Reported score successfully", engine::LogLevel::Info));
    EXPECT_FALSE(log.sink->Contains("Failed to report score"));
    // The same fake now refuses, so success and failure are told apart by its answer alone.
    fake->reportsFail = true;
    SimpleLeaderBoard::SubmitScore(1, "board");
    EXPECT_TRUE(log.sink->Contains("Failed to report score", engine::LogLevel::Warning));
}

TEST_F(SimpleLeaderBoardTest, AReportToAnEmptyIdFailsOnTheOfflineBoard) {
    SimpleLeaderBoard::SubmitScore(10, "");
    EXPECT_TRUE(log.sink->Contains("Failed to report score", engine::LogLevel::Warning));
    EXPECT_FALSE(log.sink->Contains("Reported score successfully"));
}

TEST_F(SimpleLeaderBoardTest, AViewOpensOnlyForASignedInUserAndOtherwiseTheSignInStarts) {
    auto fake = std::make_shared<FakeGameService>();
    engine::GameService::Set(fake);
    SimpleLeaderBoard::ShowLeaderBoard("board");
    EXPECT_EQ(fake->views, std::vector<std::string>{"board"});
    EXPECT_EQ(fake->signIns, 0);
    fake->signedIn = false;
    SimpleLeaderBoard::ShowLeaderBoard("other");
    // Asking for the sign-in replaces opening the view; the request for "other" is not kept for
    // later.
    EXPECT_EQ(fake->signIns, 1);
    EXPECT_EQ(fake->views, std::vector<std::string>{"board"}) << "no view after the sign-in";
}

}  // namespace
