/*
 * Runs the offline game service against a board file in a temporary folder and opens it again to
 * see what was kept. Its callbacks run before the call returns, which lets Report and Load turn
 * them into plain return values. Some tests go through GameService::Current instead; that service,
 * the preference store and the data folder root are shared by the process, so the fixture resets
 * them after each test. Those tests set the root before the first use, because the boards are
 * placed under it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/GameService.h"
#include "engine/OfflineGameService.h"
#include "engine/PreferenceStore.h"
#include "engine/auth/AuthServices.h"
#include "engine/auth/LocalProviderScript.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

using engine::GameService;
using engine::LeaderboardScores;
using engine::OfflineGameService;

class OfflineGameServiceTest : public ::testing::Test {
  protected:
    // This body runs before the members are destroyed, so the shared service and store are let go
    // while the temporary folder still exists. The root is reset last, after what was opened under
    // it.
    ~OfflineGameServiceTest() override {
        GameService::Reset();
        engine::PreferenceStore::ResetDefault();
        engine::DataFolder::Reset();
    }

    std::filesystem::path File() const { return folder.path / GameService::kFileName; }

    static std::optional<bool> Report(engine::IGameService& service, int64_t score,
                                      const std::string& id) {
        // Stays empty if the callback never runs, so comparing the result with true or false also
        // catches a missing answer.
        std::optional<bool> answer;
        service.ReportScore(score, id, [&](bool ok) { answer = ok; });
        return answer;
    }
    static LeaderboardScores Load(engine::IGameService& service, const std::string& id) {
        std::optional<engine::Result<LeaderboardScores>> answer;
        service.LoadScores(id, [&](engine::Result<LeaderboardScores> r) { answer = std::move(r); });
        EXPECT_TRUE(answer.has_value()) << "the offline service answers before the call returns";
        // The order matters: the first test guards the dereference in the second, which asks
        // whether the result holds scores. The function returns a value, so it can't use ASSERT
        // and records the failure itself.
        if (!answer || !*answer) {
            ADD_FAILURE() << "load of " << id << " failed";
            return {};
        }
        return std::move(*answer).value();
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        // Binary mode keeps line ends untranslated, so two reads can be compared byte for byte.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(OfflineGameServiceTest, TheLocalPlayerIsSignedInFromTheStartAndHasNoPicture) {
    OfflineGameService service(File());
    EXPECT_TRUE(service.IsSignedIn());
    EXPECT_EQ(service.LocalUserId(), OfflineGameService::kLocalUserId);
    EXPECT_EQ(service.LocalUserImage(), nullptr);
    service.SignOut();
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_EQ(service.LocalUserId(), "");
    std::optional<bool> signedIn;
    service.SignIn([&](bool ok) { signedIn = ok; });
    EXPECT_EQ(signedIn, true);
    EXPECT_TRUE(service.IsSignedIn());
}

TEST_F(OfflineGameServiceTest, ASignInEndsAsTheProvidersScriptSaysAndTheDefaultFollowsItsScript) {
    using Outcome = engine::LocalProviderScript::Outcome;
    auto script = std::make_shared<engine::LocalProviderScript>();
    OfflineGameService service("");
    service.SetSignInScript(script);
    script->Push("gameservice", Outcome::Fail);
    script->Push("gameservice", Outcome::Cancel);
    std::vector<bool> answers;
    // The two pushed outcomes are used up in order, and the third sign-in finds none left and
    // succeeds. The callback gets only a bool, so a failure and a cancel look the same to it.
    for (int i = 0; i < 3; ++i) service.SignIn([&](bool signedIn) { answers.push_back(signedIn); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(service.IsSignedIn());

    // The process's default takes the process's script (`rider --sign-in fail`).
    engine::DataFolder::SetRoot(folder.path);
    engine::AuthServices::Script().SetDefault(Outcome::Fail);
    std::optional<bool> answer;
    GameService::Current().SignIn([&](bool signedIn) { answer = signedIn; });
    // The script belongs to the process and the fixture doesn't reset it, so a default of Fail
    // would reach later tests.
    engine::AuthServices::Script().Clear();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(GameService::Current().IsSignedIn());
}

TEST_F(OfflineGameServiceTest, EachBoardKeepsThePlayersBestScoreAcrossRestarts) {
    {
        // The inner scope closes this service before the next one opens the file, so the scores
        // below must come from disk.
        OfflineGameService service(File());
        EXPECT_TRUE(service.KeepsReports());
        EXPECT_EQ(Report(service, 5000000000LL, "total"), true);  // past 32 bits
        EXPECT_EQ(Report(service, 70000, "total"), true);         // lower: kept the better one
        EXPECT_EQ(Report(service, 300, "pack"), true);
    }
    OfflineGameService again(File());
    const LeaderboardScores total = Load(again, "total");
    ASSERT_EQ(total.scores.size(), 1u);
    EXPECT_EQ(total.localUserScore.value, 5000000000LL);
    EXPECT_EQ(total.localUserScore.rank, 1);
    EXPECT_EQ(Load(again, "pack").localUserScore.value, 300);
    // A board nobody reported to loads empty, without a rank for the local user.
    const LeaderboardScores none = Load(again, "other");
    EXPECT_TRUE(none.scores.empty());
    // Ranks start at 1, so 0 marks a user without an entry.
    EXPECT_EQ(none.localUserScore.rank, 0);
}

TEST_F(OfflineGameServiceTest, TheLocalRankCountsTheBetterEntriesKeptThereAndTiesShareARank) {
    // Three services with different user ids share one file and stay open together, so each load
    // has to see what the others wrote.
    OfflineGameService rivalA(File(), "a", "A"), rivalB(File(), "b", "B"), local(File());
    ASSERT_EQ(Report(rivalA, 900, "board"), true);
    ASSERT_EQ(Report(rivalB, 500, "board"), true);
    ASSERT_EQ(Report(local, 500, "board"), true);
    const LeaderboardScores scores = Load(local, "board");
    ASSERT_EQ(scores.scores.size(), 3u);
    EXPECT_EQ(scores.scores[0].userId, "a");
    EXPECT_EQ(scores.scores[0].rank, 1);
    // Rank is one plus the number of better entries. Both scores of 500 have only the 900 above
    // them, so both get 2.
    EXPECT_EQ(scores.scores[1].rank, 2);
    EXPECT_EQ(scores.scores[2].rank, 2);
    EXPECT_EQ(scores.localUserScore.userId, OfflineGameService::kLocalUserId);
    EXPECT_EQ(scores.localUserScore.rank, 2);
    // Replaces the local player's 500, and with nothing above 901 the rank becomes 1.
    ASSERT_EQ(Report(local, 901, "board"), true);
    EXPECT_EQ(Load(local, "board").localUserScore.rank, 1);
}

TEST_F(OfflineGameServiceTest, AReportToAnEmptyIdOrWhileSignedOutFailsAndKeepsNothing) {
    OfflineGameService service(File());
    EXPECT_EQ(Report(service, 10, ""), false);
    service.SignOut();
    EXPECT_EQ(Report(service, 10, "board"), false);
    // Calls LoadScores directly because the Load helper would count the expected refusal as a test
    // failure.
    std::optional<bool> failedLoad;
    service.LoadScores("board", [&](engine::Result<LeaderboardScores> r) { failedLoad = r.ok(); });
    EXPECT_EQ(failedLoad, false);
    // A null callback is accepted. Signing in again is needed to load the board and see that
    // neither refused report was stored.
    service.SignIn(nullptr);
    EXPECT_TRUE(Load(service, "board").scores.empty());
}

// Writes a board file with one score, then makes it unreadable one way or another.
void GarbageFile(const std::filesystem::path& file) {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a service opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
}
void NewerSchemaFile(const std::filesystem::path& file) {
    {
        // Lets the service create a valid file with a real score, and closes it before the file is
        // opened directly through SQLite.
        OfflineGameService made(file);
        std::optional<bool> ok;
        made.ReportScore(42, "board", [&](bool r) { ok = r; });
        ASSERT_EQ(ok, true);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Only the version number is raised, by one; the tables stay readable. The service must
    // therefore refuse the file for its version alone.
    const std::string sql =
        "PRAGMA user_version = " + std::to_string(OfflineGameService::kSchemaVersion + 1);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(OfflineGameServiceTest, AnUnreadableBoardFileIsLoggedLeftAsItIsAndTheBoardsStartEmpty) {
    // Other data of the folder: the preference store with a value.
    engine::DataFolder::SetRoot(folder.path);
    // Lives in the same folder as the board file and is read again in each case, to show that a
    // bad board file doesn't affect it.
    engine::PreferenceStore::Default()->SetInt("kept", 7);
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* why;
    };
    for (const Case& c : {Case{"garbage", GarbageFile, "not a database"},
                          Case{"newer", NewerSchemaFile, "written by a newer version"}}) {
        SCOPED_TRACE(c.name);
        c.make(File());
        // Without this, messages from the case before could satisfy the checks below.
        log.sink->Clear();
        // Taken after the file is made but before the service opens it, so a write during opening
        // would show up too.
        const std::string before = ReadBytes(File());
        OfflineGameService service(File());
        EXPECT_TRUE(log.sink->Contains(
            "Leaderboards: the board file " + File().string() + " cannot be read",
            engine::LogLevel::Error));
        EXPECT_TRUE(log.sink->Contains(c.why, engine::LogLevel::Error));
        EXPECT_FALSE(service.KeepsReports());
        // The "newer" file does hold a 42 for this board, so an empty result shows that nothing
        // was taken from it.
        EXPECT_TRUE(Load(service, "board").scores.empty());
        // The boards work for the session; the file is never written.
        EXPECT_EQ(Report(service, 5, "board"), true);
        EXPECT_EQ(Load(service, "board").localUserScore.value, 5);
        EXPECT_EQ(ReadBytes(File()), before);
        EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("kept", 0), 7);
        // Clears the way for the next case: NewerSchemaFile needs a service that can create its
        // file, which it couldn't do over the garbage.
        std::filesystem::remove(File());
    }
}

TEST_F(OfflineGameServiceTest, OpeningAViewIsLoggedAndRemembered) {
    OfflineGameService service(File());
    service.ShowLeaderboardUI("total");
    service.ShowLeaderboardUI("pack");
    EXPECT_EQ(service.OpenedViews(), (std::vector<std::string>{"total", "pack"}));
    EXPECT_TRUE(log.sink->Contains("the view of \"total\" is opened", engine::LogLevel::Info));
}

TEST_F(OfflineGameServiceTest, TheDefaultServiceKeepsItsBoardsInTheDataFolderSetBeforeItsFirstUse) {
    // The test never creates "data" itself, so the file check below also shows that the folder is
    // made when needed.
    engine::DataFolder::SetRoot(folder.path / "data");
    std::optional<bool> answer;
    GameService::Current().ReportScore(12, "board", [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "data" / GameService::kFileName));
    // A leaderboard object loads through the current service and keeps what it gave.
    auto board = GameService::CreateLeaderboard("board");
    std::optional<bool> loaded;
    board->LoadScores([&](bool ok) { loaded = ok; });
    EXPECT_EQ(loaded, true);
    EXPECT_EQ(board->localUserScore().value, 12);
    EXPECT_EQ(board->localUserScore().rank, 1);
    // A failed load (no id) says so and keeps nothing.
    auto unnamed = GameService::CreateLeaderboard("");
    unnamed->LoadScores([&](bool ok) { loaded = ok; });
    // `loaded` is still true from the load before, so false can only come from this callback.
    EXPECT_EQ(loaded, false);
    EXPECT_EQ(unnamed->localUserScore().rank, 0);
}

}  // namespace
