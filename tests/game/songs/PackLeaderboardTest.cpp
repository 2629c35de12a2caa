/*
 * Checks how a pack's scores reach the game service and how its leaderboard answers come back. The
 * fixture installs a fake service and builds a pack whose groups each have a board id and songs
 * with known scores. The tests then call the pack and read what the fake recorded: reports, views,
 * sign-ins and loads. Loading takes two steps, since the first signed-in call only makes the board
 * object and later calls ask the service. The last test follows a new song score through to the
 * player's level, the total board and the saved record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameService.h"
#include "engine/Leaderboard.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/GameFixture.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"
#include "support/FakeGameService.h"

namespace {

using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::RuntimeSongDataTypeDetail;
using Game::SongPackType;
using testing_support::FakeGameService;

// A pack with groups A ("lb_A", songs of 1000.5 and 2000) and C ("lb_C", one song of 300).
class PackLeaderboardTest : public game_test::GameTest {
  protected:
    PackLeaderboardTest() {
        engine::GameService::Set(fake);
        pack.id = "Pack";
        AddGroup(SongPackType::A, "lb_A", {1000.5f, 2000.0f});
        AddGroup(SongPackType::C, "lb_C", {300.0f});
    }

    // Links both ways: the group lists the song and the song knows its pack and type. The group
    // holds raw pointers, so the songs vector is what keeps the songs alive.
    RuntimeSongDataTypeDetail& AddGroup(SongPackType type, const std::string& board,
                                        const std::vector<float>& scores) {
        auto group = std::make_shared<RuntimeSongDataTypeDetail>();
        group->type = type;
        group->leaderboardID_Android = board;
        for (float score : scores) {
            auto song = std::make_shared<RuntimeSongData>();
            // The number runs on across groups, giving lb_A_0, lb_A_1 and lb_C_2, so no two songs
            // share an id and a saved record.
            song->id = board + "_" + std::to_string(songs.size());
            // Written straight to the field, because UpdateScore would also save.
            song->score = score;
            song->SetParentPack(&pack, type);
            group->songDatas.push_back(song.get());
            songs.push_back(song);
        }
        pack.songDatas.push_back(group);
        return *group;
    }

    std::shared_ptr<FakeGameService> fake = std::make_shared<FakeGameService>();
    RuntimePackData pack;
    std::vector<std::shared_ptr<RuntimeSongData>> songs;
};

TEST_F(PackLeaderboardTest, UploadScoreSubmitsTheGroupsScoreToItsBoardAndAMissingGroupDoesNothing) {
    pack.UploadScore(SongPackType::A);
    pack.UploadScore(SongPackType::C);
    pack.UploadScore(SongPackType::B);  // no such group
    // Group A adds up to 3000.5 and is reported as 3001, so the half goes up; rounding to even
    // would give 3000.
    EXPECT_EQ(fake->reports, (std::vector<FakeGameService::Report>{{3001, "lb_A"}, {300, "lb_C"}}));
}

TEST_F(PackLeaderboardTest, TheBoardIdIsTheOneGroupsAndEmptyForNoneOrTwo) {
    EXPECT_EQ(pack.GetLeaderBoardId(SongPackType::A), "lb_A");
    EXPECT_EQ(pack.GetLeaderBoardId(SongPackType::B), "");
    // A second group of type C, even without songs, makes the lookup ambiguous, and it then gives
    // no id instead of the first match.
    AddGroup(SongPackType::C, "lb_C2", {});
    EXPECT_EQ(pack.GetLeaderBoardId(SongPackType::C), "");
}

TEST_F(PackLeaderboardTest, ShowLeaderBoardOpensTheGroupsViewOrSignsInFirst) {
    pack.ShowLeaderBoard(SongPackType::C);
    pack.ShowLeaderBoard(SongPackType::B);  // no such group: nothing
    EXPECT_EQ(fake->views, std::vector<std::string>{"lb_C"});
    fake->signedIn = false;
    pack.ShowLeaderBoard(SongPackType::A);
    EXPECT_EQ(fake->signIns, 1);
    // Still only group C's view: the signed-out call asks for a sign-in and opens nothing.
    EXPECT_EQ(fake->views.size(), 1u);
}

TEST_F(PackLeaderboardTest, LoadLeaderboardBeforeSignInNeverCallsBack) {
    fake->signedIn = false;
    int calls = 0;
    pack.LoadLeaderboard([&](bool, std::optional<engine::LeaderboardScore>) { ++calls; });
    // Called twice because a signed-in pack only makes its object on the first call and loads on
    // the second; signed out, neither step happens.
    pack.LoadLeaderboard([&](bool, std::optional<engine::LeaderboardScore>) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pack.leaderboard, nullptr);
    EXPECT_TRUE(fake->loads.empty());
}

TEST_F(PackLeaderboardTest, TheFirstLoadMakesTheObjectAndLaterLoadsAnswerWithTheLocalEntry) {
    std::vector<std::optional<int64_t>> answers;
    auto record = [&](bool ok, std::optional<engine::LeaderboardScore> score) {
        EXPECT_EQ(ok, score.has_value());
        answers.push_back(score ? std::optional<int64_t>(score->value) : std::nullopt);
    };
    // This callback is dropped for good: four calls in this test lead to three loads and three
    // answers.
    pack.LoadLeaderboard(record);
    ASSERT_NE(pack.leaderboard, nullptr);
    EXPECT_EQ(pack.leaderboard->id(), "");
    EXPECT_TRUE(answers.empty()) << "the object is made, nothing is loaded yet";
    // Ranked: the local entry.
    fake->scores.localUserScore = {"me", "Me", 4200, 3};
    pack.LoadLeaderboard(record);
    // Not ranked, then a failed load.
    fake->scores.localUserScore = {"me", "Me", 0, 0};
    pack.LoadLeaderboard(record);
    fake->loadsFail = true;
    pack.LoadLeaderboard(record);
    EXPECT_EQ(answers, (std::vector<std::optional<int64_t>>{4200, std::nullopt, std::nullopt}));
    EXPECT_EQ(fake->loads, (std::vector<std::string>{"", "", ""}));
    // The object is made once.
    auto first = pack.leaderboard;
    pack.InitLeaderboardInstance();
    EXPECT_EQ(pack.leaderboard, first);
}

TEST_F(PackLeaderboardTest, AnAnswerThatComesAfterTheBoardObjectIsGoneIsDropped) {
    // Made up front, so that the LoadLeaderboard call below goes straight to the service.
    pack.InitLeaderboardInstance();
    fake->deferLoads = true;
    fake->scores.localUserScore = {"me", "Me", 10, 1};
    int calls = 0;
    pack.LoadLeaderboard([&](bool, std::optional<engine::LeaderboardScore>) { ++calls; });
    ASSERT_EQ(fake->deferred.size(), 1u);
    EXPECT_TRUE(pack.leaderboard->loading());
    // The pack lets go of the board while the load is still pending; the late answer must then
    // reach no callback.
    pack.leaderboard.reset();
    fake->deferred.front()(fake->scores);
    EXPECT_EQ(calls, 0);
}

TEST_F(PackLeaderboardTest, UpdateScoreStoresRecalculatesTheLevelAndSaves) {
    Game::SongSaveDataManager library;
    // The pack is a member of the fixture, so the deleter does nothing; the default one would
    // delete an object that was never allocated with new.
    library.packDatas.push_back(std::shared_ptr<RuntimePackData>(&pack, [](RuntimePackData*) {}));
    Game::PlayerSystem players;
    players.songSaveDataManager = &library;
    // The single entry serves for every level: 8001 points fill eight levels of 1000, and counting
    // starts at level 1.
    players.playerLevelDesign = {1000};
    players.googlePlayPlayerLeaderboardId = "total";
    std::vector<bool> raised;
    players.OnPlayerLevelLoaded.Add([&](bool instant) { raised.push_back(instant); });
    RuntimeSongData& song = *songs[2];  // group C, 300
    song.playerSystem = &players;
    // The new score has to be stored before the total is taken: with the old 300 the sum would be
    // 3300.5, which is only level 4.
    song.UpdateScore(5000.0f);
    // 1000.5 + 2000 + 5000 = 8000.5, counted as 8001: level 9 with 1 of 1000.
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_EQ(players.CurrentLevel, 9);
    EXPECT_EQ(players.CurrentLeftExp, 1);
    // Only the total is uploaded; a changed song score does not send its group's board anything by
    // itself.
    EXPECT_EQ(fake->reports, (std::vector<FakeGameService::Report>{{8001, "total"}}));
    // Saved: a fresh record of the same id reads it back.
    RuntimeSongData reread;
    // The id is part of the storage key, so it has to be set before Load.
    reread.id = song.id;
    EntityToPrefs::PrefsMapper::Load(reread);
    EXPECT_FLOAT_EQ(reread.score, 5000.0f);
    // Without a player system the score is still stored and saved.
    RuntimeSongData& alone = *songs[0];
    alone.UpdateScore(7.0f);
    EXPECT_FLOAT_EQ(alone.score, 7.0f);
    // The count stays at one, as a song without a player system triggers no level update.
    EXPECT_EQ(raised.size(), 1u);
}

}  // namespace
