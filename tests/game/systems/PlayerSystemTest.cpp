/*
 * Turns the summed scores of an in-memory song library into a player level and checks what each
 * calculation stores, announces and reports. SetTotal builds the library, a test sets the
 * requirement table, and CalculateLevel then fills the Current and Last fields, raises its event
 * and submits the total. Table, total and game service are state that a calculation reads, so they
 * have to be in place before it runs. Where no fake service is installed, the report goes to the
 * offline board, and one test reaches the calculation through Init, which waits until the library
 * is marked as loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GameService.h"
#include "engine/OfflineGameService.h"
#include "engine/Texture2D.h"
#include "game/GameFixture.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"
#include "game/systems/SimpleLeaderBoard.h"
#include "support/FakeGameService.h"
#include "utility/UtilityTypes.h"
#include "utility/singletons/RoutineManager.h"

namespace {

using Game::PlayerSystem;
using Game::RuntimePackData;
using Game::RuntimeSongData;
using Game::RuntimeSongDataTypeDetail;
using Game::SongPackType;
using testing_support::FakeGameService;

// A song library held in memory: one pack whose group A holds songs with the given scores.
class PlayerSystemTest : public game_test::GameTest {
  protected:
    PlayerSystemTest() {
        players.songSaveDataManager = &library;
        // The board id that reports must carry; the offline test loads its score back under the
        // same name.
        players.googlePlayPlayerLeaderboardId = "total";
    }

    // Songs scored so that the pack's total is `total` (each song holds at most 100000).
    void SetTotal(int64_t total) {
        // Emptying both lists makes a second call replace the total instead of adding to it. The
        // packs go first, so no group is left pointing at songs that have been destroyed.
        library.packDatas.clear();
        library.songDatas.clear();
        auto pack = std::make_shared<RuntimePackData>();
        pack->id = "Pack";
        auto group = std::make_shared<RuntimeSongDataTypeDetail>();
        group->type = SongPackType::A;
        pack->songDatas.push_back(group);
        // The body runs at least once, so a total of 0 still gives a library with one song of
        // score 0. A total of 117001 gives two songs, 100000 and 17001.
        do {
            auto song = std::make_shared<RuntimeSongData>();
            song->id = "Song" + std::to_string(library.songDatas.size());
            song->score = static_cast<float>(std::min<int64_t>(total, 100000));
            // Subtracts what was stored, not what was asked for. Whole numbers up to 100000 are
            // exact in a float, so nothing is lost in the round trip and the loop ends at exactly
            // 0.
            total -= static_cast<int64_t>(song->score);
            // The group gets only a bare pointer; the shared pointer added to library.songDatas
            // keeps the song alive after this loop pass.
            group->songDatas.push_back(song.get());
            library.songDatas.push_back(song);
        } while (total > 0);
        library.packDatas.push_back(pack);
    }

    // Returns the same object that is installed, so a test can still change its flags later and
    // read the reports it has collected.
    std::shared_ptr<FakeGameService> InstallFake() {
        auto fake = std::make_shared<FakeGameService>();
        engine::GameService::Set(fake);
        return fake;
    }

    // Declared before players, which holds its address: members are destroyed in reverse order, so
    // the library outlives its reader.
    Game::SongSaveDataManager library;
    PlayerSystem players;
};

// One row of the level table test: table and total are the input, the remaining fields are what
// the calculation must leave behind.
struct LevelCase {
    const char* name;
    std::vector<int32_t> table;
    int64_t total;
    int32_t level;
    int64_t left;
    int32_t required;
    const char* text;
};

class LevelTable : public PlayerSystemTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTable, TheTotalIsWalkedThroughTheRequirementsAndAFullLevelKeepsAFullBar) {
    const LevelCase& c = GetParam();
    InstallFake();
    players.playerLevelDesign = c.table;
    SetTotal(c.total);
    // Checks the fixture's own sum first, so that a wrong level further down cannot come from a
    // badly built library.
    ASSERT_EQ(players.CurrentTotalExp(), c.total);
    players.CalculateLevel(true);
    EXPECT_EQ(players.CurrentLevel, c.level);
    EXPECT_EQ(players.CurrentLeftExp, c.left);
    EXPECT_EQ(players.CurrentLevelRequirdExp, c.required);
    EXPECT_EQ(players.FormattedExpString(), c.text);
}

// Added up, the levels end at 55000, 117000 and 186000; the cases sit on the first two of these
// bounds and one point past them.
const std::vector<int32_t> kTable = {55000, 62000, 69000};

// A level is left only by the first point beyond its requirement: 117000 still fills level 2,
// while 117001 - 55000 - 62000 leaves 1 point in level 3. With the single row 1000, a total of
// 3500 fills three levels and leaves 500 in the fourth, but 3000 stays at a full third.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTable,
    ::testing::Values(
        LevelCase{"Nothing", kTable, 0, 1, 0, 55000, "0/55000"},
        LevelCase{"FirstLevelFull", kTable, 55000, 1, 55000, 55000, "55000/55000"},
        LevelCase{"OnePointIntoTheSecond", kTable, 55001, 2, 1, 62000, "1/62000"},
        LevelCase{"SecondLevelFull", kTable, 117000, 2, 62000, 62000, "62000/62000"},
        LevelCase{"OnePointIntoTheThird", kTable, 117001, 3, 1, 69000, "1/69000"},
        LevelCase{"PastTheTableEveryLevelNeedsTheLastRow", {1000}, 3500, 4, 500, 1000, "500/1000"},
        LevelCase{"PastTheTableAFullLevelStaysFull", {1000}, 3000, 3, 1000, 1000, "1000/1000"},
        // 250000 levels of one point: counted, not walked one by one.
        LevelCase{"ManyLevelsPastTheTable", {1}, 250000, 250000, 1, 1, "1/1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSystemTest, TheRatiosAreZeroWhileTheRequirementIsZeroAndFollowTheLevelAfterwards) {
    InstallFake();
    // Before the first calculation every value is 0: no ratio divides by it.
    EXPECT_EQ(players.CurrentExpRatio(), 0.0f);
    EXPECT_EQ(players.LastExpRatio(), 0.0f);
    EXPECT_FALSE(std::isnan(players.CurrentExpRatio()));
    players.playerLevelDesign = kTable;
    SetTotal(55000 + 31000);
    players.CalculateLevel(true);
    EXPECT_FLOAT_EQ(players.CurrentExpRatio(), 0.5f);  // 31000 of 62000
    EXPECT_EQ(players.LastExpRatio(), 0.0f);           // the values before: all 0
    // A falling total is recalculated like a rising one: 55000 is a full first level, ratio 1, and
    // the earlier 0.5 moves to the Last values.
    SetTotal(55000);
    players.CalculateLevel(false);
    EXPECT_FLOAT_EQ(players.CurrentExpRatio(), 1.0f);
    EXPECT_FLOAT_EQ(players.LastExpRatio(), 0.5f);
}

TEST_F(PlayerSystemTest, EachCalculationKeepsTheValuesBeforeRaisesItsEventAndSubmitsTheTotal) {
    auto fake = InstallFake();
    players.playerLevelDesign = kTable;
    std::vector<bool> raised;
    players.OnPlayerLevelLoaded.Add([&](bool instant) {
        raised.push_back(instant);
        // Listeners read the new values.
        EXPECT_GT(players.CurrentLevel, 0);
    });
    SetTotal(55001);
    players.CalculateLevel(true);
    SetTotal(117001);
    players.CalculateLevel(false);
    players.CalculateLevel(false);  // nothing changed: still submitted
    EXPECT_EQ(raised, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(fake->reports, (std::vector<FakeGameService::Report>{
                                 {55001, "total"}, {117001, "total"}, {117001, "total"}}));
    // The third calculation saw an unchanged total, so the values before it are the second one's
    // results: level 3 with 1 of 69000.
    EXPECT_EQ(players.LastLevel, 3);
    EXPECT_EQ(players.LastLeftExp, 1);
    EXPECT_EQ(players.LastLevelRequirdExp, 69000);
    // A report the platform refuses never fails the calculation.
    fake->reportsFail = true;
    SetTotal(0);
    players.CalculateLevel(false);
    EXPECT_EQ(players.CurrentLevel, 1);
    // The fourth event shows that listeners were still told although the report was refused.
    EXPECT_EQ(raised.size(), 4u);
}

TEST_F(PlayerSystemTest, TheOfflineBoardKeepsTheSubmittedTotalAcrossRestarts) {
    players.playerLevelDesign = kTable;
    SetTotal(117001);
    players.CalculateLevel(true);
    // The next start: the service opens the same data folder again.
    engine::GameService::Reset();
    // Stays empty if loading fails or the callback has not run by the time of the check, which a
    // plain 0 could not tell apart from a stored score.
    std::optional<int64_t> kept;
    engine::GameService::Current().LoadScores("total",
                                              [&](engine::Result<engine::LeaderboardScores> r) {
                                                  if (r) kept = r->localUserScore.value;
                                              });
    EXPECT_EQ(kept, 117001);
    EXPECT_TRUE(log.sink->Contains(Game::SimpleLeaderBoard::kReported, engine::LogLevel::Info));
}

TEST_F(PlayerSystemTest, ATableWithoutRowsOrWithARowOfZeroIsLoggedAndChangesNothing) {
    auto fake = InstallFake();
    SetTotal(1000);
    // 1000 points against rows of 500 fill levels 1 and 2, which gives a known state that the bad
    // tables below must leave alone.
    players.playerLevelDesign = {500};
    players.CalculateLevel(true);
    ASSERT_EQ(players.CurrentLevel, 2);
    int raised = 0;
    // Added after the good calculation, so it counts only events raised by the bad tables.
    players.OnPlayerLevelLoaded.Add([&](bool) { ++raised; });
    struct Case {
        std::vector<int32_t> table;
        const char* message;
    };
    // The whole table is checked, not just the rows a total reaches: 1000 points would fit into
    // the 55000 of row 0, yet the 0 in row 1 is still refused.
    for (const Case& c : {Case{{}, "playerLevelDesign has no row"},
                          Case{{55000, 0}, "playerLevelDesign row 1 is 0"},
                          Case{{-5}, "playerLevelDesign row 0 is -5"}}) {
        players.playerLevelDesign = c.table;
        players.CalculateLevel(false);
        EXPECT_TRUE(log.sink->Contains(c.message, engine::LogLevel::Error)) << c.message;
    }
    EXPECT_EQ(players.CurrentLevel, 2);
    EXPECT_EQ(players.CurrentLeftExp, 500);
    // Would be 2 if a refused calculation had already moved the current values over before it
    // looked at the table.
    EXPECT_EQ(players.LastLevel, 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(fake->reports.size(), 1u);
}

TEST_F(PlayerSystemTest, TheGeneratedTableRisesBy7000From55000ThenHoldsAt800000) {
    players.GenerateFakeLevelDesign();
    ASSERT_EQ(players.playerLevelDesign.size(), 110u);
    EXPECT_EQ(players.playerLevelDesign[0], 55000);
    EXPECT_EQ(players.playerLevelDesign[1], 62000);
    EXPECT_EQ(players.playerLevelDesign[2], 69000);
    // 55000 + 106 * 7000 = 797000; the next step would give 804000, so the cap takes over from row
    // 107.
    EXPECT_EQ(players.playerLevelDesign[106], 797000);
    for (size_t row = 107; row < 110; ++row) EXPECT_EQ(players.playerLevelDesign[row], 800000);
    // A second fill replaces the first.
    players.playerLevelDesign.push_back(1);
    players.GenerateFakeLevelDesign();
    EXPECT_EQ(players.playerLevelDesign.size(), 110u);
}

TEST_F(PlayerSystemTest, TheIconIsTheSignedInUsersPictureWhenThereIsOneElseTheDefault) {
    auto fake = InstallFake();
    players.defaultPlayerIconTexture = std::make_shared<engine::Texture2D>(2, 2);
    EXPECT_EQ(players.GetPlayerIcon(), players.defaultPlayerIconTexture);  // no picture
    fake->image = std::make_shared<engine::Texture2D>(4, 4);
    EXPECT_EQ(players.GetPlayerIcon(), fake->image);
    // The picture is still set on the fake, so only the missing sign-in can bring the default
    // back.
    fake->signedIn = false;
    EXPECT_EQ(players.GetPlayerIcon(), players.defaultPlayerIconTexture);
}

TEST_F(PlayerSystemTest, TheControllersRunTimeCopyKeepsTheEditorData) {
    auto asset = PlayerSystem::CreateForGame("total");
    asset->defaultPlayerIconTexture = std::make_shared<engine::Texture2D>(2, 2);
    std::shared_ptr<PlayerSystem> copy = E().InstantiateAsset(*asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LeaderboardId(), "total");
    EXPECT_EQ(copy->playerLevelDesign, asset->playerLevelDesign);
    // Compares pointers: the copy shares the texture instead of holding a duplicate.
    EXPECT_EQ(copy->defaultPlayerIconTexture, asset->defaultPlayerIconTexture);
}

TEST_F(PlayerSystemTest, InitCalculatesOnceTheLibraryHasLoadedWithAnInstantUpdate) {
    auto fake = InstallFake();
    QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
    E().RegisterScene("S", [](engine::Scene& s) {
        engine::GameObject::Create("Host", &s)->AddComponent<QuillbeamGames::RoutineManager>();
    });
    E().LoadScene("S");
    players.playerLevelDesign = kTable;
    SetTotal(60000);
    // A value no calculation here would give, so the 0 expected right after Init, before a frame
    // has run, shows that Init itself clears it.
    players.LastLevel = 9;
    std::vector<bool> raised;
    players.OnPlayerLevelLoaded.Add([&](bool instant) { raised.push_back(instant); });
    players.Init();
    EXPECT_EQ(players.LastLevel, 0);
    for (int frame = 0; frame < 5; ++frame) E().Step(1.0f / 60.0f);
    EXPECT_TRUE(raised.empty()) << "the library is still loading";
    EXPECT_EQ(players.CurrentLevel, 0);
    library.IsInit = true;
    // More frames than one, so a calculation repeated every frame would show up as extra events
    // and reports.
    for (int frame = 0; frame < 3; ++frame) E().Step(1.0f / 60.0f);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(players.CurrentLevel, 2);
    // 60000 - 55000 = 5000 points into level 2.
    EXPECT_EQ(players.CurrentLeftExp, 5000);
    EXPECT_EQ(fake->reports.size(), 1u);
}

}  // namespace
