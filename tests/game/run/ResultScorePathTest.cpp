/*
 * Plays whole runs and checks what they leave behind: the song's record, the player's level, the
 * offline leaderboards, the counters of played and passed runs, the pack's progress and the
 * analytics start event. Where a test sets makeSong, that function prepares the stored records and
 * supplies the song. The player's level is calculated at start-up and again after a new best, so a
 * record changed by hand in between does not show in it.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameService.h"
#include "engine/services/Services.h"
#include "game/GameSceneFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/services/VIPManager.h"
#include "game/systems/PlayerSystem.h"
#include "support/FakeCloudAnalytics.h"

namespace {

using Game::PlayerSystem;
using Game::VIPManager;

class ResultScorePath : public game_test::GameSceneTest {
  protected:
    std::string Stored(const std::string& key) const { return provider->Describe(key); }
    // The callback writes to a local by reference, so the service has to answer before LoadScores
    // returns. A failed load or a player without a rank gives no value, which keeps a missing
    // score apart from a score of 0.
    static std::optional<int64_t> Best(const std::string& board) {
        std::optional<int64_t> best;
        engine::GameService::Current().LoadScores(board,
                                                  [&](engine::Result<engine::LeaderboardScores> r) {
                                                      if (r && r->localUserScore.rank > 0)
                                                          best = r->localUserScore.value;
                                                  });
        return best;
    }
};

TEST_F(ResultScorePath, ANewBestUpdatesTheSongTheLevelAndBothBoardsAndTheCountersGrow) {
    ASSERT_TRUE(Play("EDM_A_01", false));
    ASSERT_NE(song, nullptr);
    auto* players = app->GetAssetLifeCycle<PlayerSystem>();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(song->playerSystem, players) << "the library's records get the player system";
    EXPECT_FLOAT_EQ(song->score, 100000.0f);
    EXPECT_TRUE(Game::MainGamePlayData::isLastGameHighScore);
    // The first calculation at start-up saw nothing; the new best made level 2 of the shipped
    // table (55000, 62000, ...): 100000 - 55000 = 45000 of 62000.
    EXPECT_EQ(players->LastLevel, 1);
    EXPECT_EQ(players->LastLeftExp, 0);
    EXPECT_EQ(players->CurrentLevel, 2);
    EXPECT_EQ(players->FormattedExpString(), "45000/62000");
    // The player's total and the pack group's score reached their offline boards.
    EXPECT_EQ(Best(players->LeaderboardId()), 100000);
    EXPECT_EQ(Best("lb_Pack_01_EDM_A"), 100000);
    // The song belongs to group A, so the board of group B must not get an entry.
    EXPECT_EQ(Best("lb_Pack_01_EDM_B"), std::nullopt);
    // One run ended, passed.
    EXPECT_EQ(VIPManager::PlayGameTime(), 1);
    EXPECT_EQ(VIPManager::PassSongTime(), 1);
}

TEST_F(ResultScorePath, ARunThatBeatsNothingLeavesTheLevelAndTheBoardsAlone) {
    // The stored best is already the full score: the run equals it.
    makeSong = [this] {
        auto* stored = run->songsaveDataManager->GetSongData("EDM_A_01");
        // Writing the field directly starts no level calculation and sends nothing to a board.
        stored->score = 100000.0f;
        return stored;
    };
    ASSERT_TRUE(Play("", false));
    auto* players = app->GetAssetLifeCycle<PlayerSystem>();
    ASSERT_NE(players, nullptr);
    // Equalling the stored best is not enough: 100000 against 100000 is no new high score.
    EXPECT_FALSE(Game::MainGamePlayData::isLastGameHighScore);
    // Only the start-up calculation ran (the stored score was set after it).
    EXPECT_EQ(players->CurrentLevel, 1);
    EXPECT_EQ(players->LastLevel, 0);
    EXPECT_EQ(Best("lb_Pack_01_EDM_A"), std::nullopt);
    // The run still counts as played, though it improved nothing.
    EXPECT_EQ(VIPManager::PlayGameTime(), 1);
}

TEST_F(ResultScorePath, ABattleRunThatPassesTheLastOpenSongOfAGroupMarksThePackComplete) {
    // The group's second song was passed earlier; this run passes its first.
    makeSong = [this] {
        run->songsaveDataManager->GetSongData("EDM_A_02")->passed = true;
        return run->songsaveDataManager->GetSongData("EDM_A_01");
    };
    battle = true;
    ASSERT_TRUE(Play("", false));
    EXPECT_TRUE(song->passed);
    EXPECT_EQ(Stored("__entity.RuntimeSongData.EDM_A_01.passed"), "__bool.True");
    // Progress is 1 although both songs are passed: the flag set by hand did not raise it, only
    // this run did. The next test ends with the same 1 but an incomplete pack, so progress alone
    // does not decide completeness.
    EXPECT_EQ(Stored("__entity.RuntimeSongDataTypeDetail.Pack_01_EDM_A.progress"), "<int 1>");
    EXPECT_TRUE(run->isShowSongPackCompleteNeedToShow);
}

TEST_F(ResultScorePath, ABattleRunWithASongOfTheGroupStillOpenLeavesThePackIncomplete) {
    battle = true;
    ASSERT_TRUE(Play("EDM_A_01", false));
    EXPECT_EQ(Stored("__entity.RuntimeSongData.EDM_A_01.passed"), "__bool.True");
    EXPECT_EQ(Stored("__entity.RuntimeSongDataTypeDetail.Pack_01_EDM_A.progress"), "<int 1>");
    EXPECT_FALSE(run->isShowSongPackCompleteNeedToShow);
}

TEST_F(ResultScorePath, TheRunsStartEventCarriesTheRunsPlayedAndTheSongsPassedBeforeIt) {
    // The two counters get different values, so a mix-up of the two parameters would show.
    provider->SetInt(VIPManager::PP_PlayGameTime, 4);
    provider->SetInt(VIPManager::PP_PassSongTime, 2);
    // The events as the cloud analytics service receives them.
    auto cloud = std::make_shared<testing_support::FakeCloudAnalytics>();
    // The fake has to be in place before the run, or it would miss the start event.
    engine::Services::SetCloudAnalytics(cloud);
    ASSERT_TRUE(Play("EDM_A_01", false));
    std::vector<engine::AnalyticsParameters> starts;
    size_t event = 0;  // parameters are kept for events only
    for (const std::string& call : cloud->calls) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        if (call.rfind("event ", 0) != 0) continue;
        if (call == "event Battle_Start" || call == "event SongList_Start")
            starts.push_back(cloud->parameters[event]);
        // Calls of other kinds skip this step and keep the index in line with the parameters: in a
        // list of one other call and two events, the last event has index 1, not 2.
        ++event;
    }
    ASSERT_EQ(starts.size(), 1u);
    std::optional<int64_t> played, passed;
    for (const auto& p : starts.front()) {
        // A missing parameter leaves the optional empty and fails the check below, while one of
        // another type makes std::get throw.
        if (p.name == "SongPlayTime") played = std::get<int64_t>(p.value);
        if (p.name == "SongPassTime") passed = std::get<int64_t>(p.value);
    }
    EXPECT_EQ(played, 4);
    EXPECT_EQ(passed, 2);
    // The run itself counts afterwards.
    EXPECT_EQ(VIPManager::PlayGameTime(), 5);
    EXPECT_EQ(VIPManager::PassSongTime(), 3);
}

}  // namespace
