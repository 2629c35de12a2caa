/*
 * Exercises the SQLite-backed key-value store: durability, typed reads, schema refusal, fallback
 * when the file can't be written, and transactions. Each test works in its own temporary folder
 * and checks the store from outside as well, through a second store or a raw SQLite connection,
 * because the writing connection would also see its own uncommitted values. Where writing is
 * impossible the store still accepts changes for the running process, and KeepsWrites carries the
 * reason. Several tests depend on closing order, since SQLite's write-ahead journal sits beside
 * the file while a connection is open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

namespace {

using engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    PreferenceStoreTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep parallel runs apart. The folder is emptied first in
        // case a crashed run with the same id left a store behind, which would make a fresh
        // database look used.
        folder = std::filesystem::temp_directory_path() /
                 ("rider_store_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "prefs.sqlite";
    }
    ~PreferenceStoreTest() override {
        // The default store and the folder root are process-wide, so both are dropped here or the
        // next test would inherit them. The store goes first, so that its file is closed before
        // the folder is deleted.
        PreferenceStore::ResetDefault();
        engine::DataFolder::Reset();
        std::error_code ec;
        // The overload with an error code doesn't throw on a failed delete; an exception leaving a
        // destructor would end the whole test run.
        std::filesystem::remove_all(folder, ec);
    }

    std::unique_ptr<PreferenceStore> OpenStore() {
        auto store = PreferenceStore::Open(file);
        EXPECT_TRUE(store) << store.why();
        // Gives null after recording the failure, so a caller that goes on to use the result
        // should assert it first.
        return store ? std::move(store).value() : nullptr;
    }

    // A pragma's value read through a separate connection.
    std::string Pragma(const char* sql) {
        // Runs any query and returns the first column of its first row, or an empty string when it
        // can't be prepared or yields no row. Being a connection of its own, it sees committed
        // data only, which the transaction tests rely on.
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied now, because SQLite frees the column's text when the statement is finalized.
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }

    testing_support::LogCapture log;
    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(PreferenceStoreTest, EveryWriteIsOnDiskWhenTheCallReturns) {
    auto writer = OpenStore();
    writer->SetString("name", "Rider");
    writer->SetInt("coins", 1250);
    writer->SetFloat("score", 0.1f);
    // A second connection sees the values while the first is still open: they were committed.
    auto reader = OpenStore();
    EXPECT_EQ(reader->GetString("name", ""), "Rider");
    EXPECT_EQ(reader->GetInt("coins", 0), 1250);
    EXPECT_EQ(reader->GetFloat("score", 0.0f), 0.1f);
    // Both connections are closed before reopening, so the values must come from the file and not
    // from a journal still in use.
    writer.reset();
    reader.reset();
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("coins", 0), 1250);
    EXPECT_EQ(reopened->GetString("name", ""), "Rider");
}

TEST_F(PreferenceStoreTest, UsesTheWriteAheadJournalAndCarriesTheSchemaVersion) {
    auto store = OpenStore();
    EXPECT_EQ(Pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Pragma("PRAGMA user_version"), std::to_string(PreferenceStore::kSchemaVersion));
}

TEST_F(PreferenceStoreTest, RefusesAFileOfANewerSchemaAndLeavesItAsItWas) {
    {
        // A bare database with a version far above the store's own is enough, as the version is
        // checked without any table being there.
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    auto opened = PreferenceStore::Open(file);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.why().find("newer schema"), std::string::npos) << opened.why();
    EXPECT_EQ(opened.kind(), engine::ErrorKind::NewerVersion);
    auto read = PreferenceStore::OpenReadOnly(file);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.why().find("newer schema"), std::string::npos) << read.why();
    EXPECT_EQ(read.kind(), engine::ErrorKind::NewerVersion);
    // Still 99, so neither open attempt stamped the file with its own version.
    EXPECT_EQ(Pragma("PRAGMA user_version"), "99");
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
    auto store = OpenStore();
    const std::string key = "k'); DROP TABLE prefs; --";
    // The length 17 counts the NUL and the "tail" after it; without it the string would stop after
    // 12 characters and the test would not show that a value survives an embedded NUL.
    const std::string value = std::string("v\"' OR 1=1; \0tail", 17);
    store->SetString(key, value);
    store->SetInt("other", 7);
    EXPECT_EQ(store->GetString(key, ""), value);
    EXPECT_EQ(store->GetInt("other", 0), 7);
    // A key cut off at its quote would have been stored as "k".
    EXPECT_FALSE(store->HasKey("k"));
}

// Writing an int over a string replaces the value and its kind together, so the old text is not
// reachable afterwards. Reads don't convert between kinds.
TEST_F(PreferenceStoreTest, AKeyHoldsOneKindAndATypedReadOfAnotherKindGivesTheDefault) {
    auto store = OpenStore();
    store->SetString("k", "text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k", 2.5f), 2.5f);
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetInt("k", -1), 3);
    EXPECT_EQ(store->KindOf("k"), PreferenceStore::Kind::Int);
    EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
}

TEST_F(PreferenceStoreTest, FloatsReadBackBitForBit) {
    auto store = OpenStore();
    for (float f : {0.1f, 1e-30f, -3.4e38f, 123456.789f, 0.0f}) {
        store->SetFloat("f", f);
        // The default 99.0 is none of the values tried, so a read that falls back to it can't
        // pass.
        EXPECT_EQ(store->GetFloat("f", 99.0f), f);
    }
}

TEST_F(PreferenceStoreTest, DeletesOneKeyOrEveryKeyDurably) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->Save();
    store.reset();
    auto reopened = OpenStore();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b", 0), 2);
    reopened->DeleteAll();
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_TRUE(reopened->Healthy());
}

TEST_F(PreferenceStoreTest, TheDefaultStoreLivesInTheDataFolder) {
    // The "player" folder doesn't exist yet; asking for the default store has to create it along
    // with the file.
    engine::DataFolder::SetRoot(folder / "player");
    auto store = PreferenceStore::Default();
    store->SetInt("firstTime", 0);
    EXPECT_EQ(store->File(), folder / "player" / PreferenceStore::kFileName);
    EXPECT_TRUE(std::filesystem::exists(folder / "player" / PreferenceStore::kFileName));
    // A second call returns the same object, so all users of the default share one store.
    EXPECT_EQ(PreferenceStore::Default(), store);
}

TEST_F(PreferenceStoreTest, AnUnusableDataFolderIsLoggedAndTheStoreFallsBackToMemory) {
    // A regular file holds the folder's place, so no directory can be made there, whatever the
    // user's rights. An empty File() then marks the store as living in memory.
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    engine::DataFolder::SetRoot(folder / "blocked");
    auto store = PreferenceStore::Default();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->File().empty());
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k", 0), 5);
    EXPECT_TRUE(log.sink->Contains("kept in memory", engine::LogLevel::Error));
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_NE(store->KeepsWrites().why().find((folder / "blocked").string()), std::string::npos)
        << store->KeepsWrites().why();
}

// A store that cannot be opened for writing, also for root (who may write any file whatever its
// mode): the journal's place next to the file is taken by a folder.
class UnwritableStore : public PreferenceStoreTest {
  protected:
    void SetUp() override {
        auto store = OpenStore();
        store->SetInt("coins", 1250);
        store->SetString("best", "EDM_A_01");
        // Closing comes before blocking: the last connection to close folds the journal into the
        // database and deletes it. With the store open, that name would be taken by the journal
        // file and the folder couldn't be created.
        store.reset();
        std::filesystem::create_directory(Blocker());
    }
    std::filesystem::path Blocker() const { return folder / "prefs.sqlite-wal"; }
    // The values on disk, read once the blocker is gone.
    int StoredCoins() {
        // The store can't be opened while the folder stands in the journal's place. Removing it
        // ends the blocked state, so this belongs at the end of a test. The default -1 tells a
        // lost value from a stored 0.
        std::filesystem::remove(Blocker());
        return OpenStore()->GetInt("coins", -1);
    }
};

TEST_F(UnwritableStore, TheWriteOpenFailsAndTheReadOnlyOpenReadsWhatIsStored) {
    auto opened = PreferenceStore::Open(file);
    EXPECT_FALSE(opened.ok());
    EXPECT_NE(opened.why().find(file.string()), std::string::npos) << opened.why();
    auto read = PreferenceStore::OpenReadOnly(file);
    ASSERT_TRUE(read) << read.why();
    auto store = std::move(read).value();
    EXPECT_EQ(store->GetInt("coins", 0), 1250);
    EXPECT_EQ(store->GetString("best", ""), "EDM_A_01");
    EXPECT_EQ(store->File(), file);
    EXPECT_FALSE(store->KeepsWrites());
    // Writes last for the process only; the file keeps what it held.
    store->SetInt("coins", 2000);
    store->DeleteKey("best");
    EXPECT_EQ(store->GetInt("coins", 0), 2000);
    EXPECT_FALSE(store->HasKey("best"));
    EXPECT_TRUE(store->Healthy());
    store->Save();
    // Closed before looking at the disk, so that anything it might still write on closing would
    // show up in the stored count.
    store.reset();
    EXPECT_EQ(StoredCoins(), 1250);
}

TEST_F(UnwritableStore, TheDataFolderStoreIsReadNotTakenForAFirstLaunchAndSaysWhyItIsNotKept) {
    engine::DataFolder::SetRoot(folder);
    auto store = PreferenceStore::Default();
    ASSERT_TRUE(store);
    // Reading 1250 and not the default 0 matters, because an empty store would look like a new
    // player to its callers.
    EXPECT_EQ(store->GetInt("coins", 0), 1250);
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_NE(store->KeepsWrites().why().find(file.string()), std::string::npos)
        << store->KeepsWrites().why();
    EXPECT_TRUE(log.sink->Contains("changes last for this run only", engine::LogLevel::Error));
    store->SetInt("coins", 0);
    // Both the shared default and this test's own pointer hold the store; it closes when the
    // second of them lets go.
    PreferenceStore::ResetDefault();
    store.reset();
    EXPECT_EQ(StoredCoins(), 1250);
}

TEST_F(PreferenceStoreTest, TheReadOnlyOpenRefusesWhatIsNotAStoreAndLeavesItAlone) {
    auto missing = PreferenceStore::OpenReadOnly(folder / "missing.sqlite");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.why().find("missing.sqlite"), std::string::npos) << missing.why();
    // A missing file has its own error kind, so a caller can tell a first launch from a file that
    // exists but can't be read.
    EXPECT_EQ(missing.kind(), engine::ErrorKind::NotFound);
    std::ofstream(file) << "not a database, but the player's file all the same";
    // SQLite doesn't look at a file's header until it first reads it, so a successful open call
    // alone doesn't show that the file is a database.
    EXPECT_FALSE(PreferenceStore::OpenReadOnly(file).ok());
    EXPECT_FALSE(PreferenceStore::Open(file).ok());
    // The data folder falls back to memory and the file stays as it was.
    engine::DataFolder::SetRoot(folder);
    auto store = PreferenceStore::OpenDataFolderStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->File().empty());
    EXPECT_FALSE(store->KeepsWrites());
    store->SetInt("k", 1);
    // The whole text is compared, so a database header written over it or bytes added at the end
    // would be noticed.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a database, but the player's file all the same");
}

// A reader leaves the folder as it found it: a closed store (no journal beside it) is read as it
// lies, with nothing made next to it; a store still open elsewhere is read with the writes its
// journal holds.
TEST_F(PreferenceStoreTest,
       TheReadOnlyOpenMakesNothingBesideAClosedStoreAndReadsAnOpenOnesJournal) {
    auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to make the comparison
        // with a fixed list stable.
        std::sort(found.begin(), found.end());
        return found;
    };
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("coins", 70);
    }
    // Confirms the starting point: the closed writer took its journal and shared-memory files with
    // it. Otherwise the check after the read couldn't tell who made them.
    ASSERT_EQ(names(), std::vector<std::string>{"prefs.sqlite"});
    {
        auto read = PreferenceStore::OpenReadOnly(file);
        ASSERT_TRUE(read) << read.why();
        EXPECT_EQ((*read)->GetInt("coins", 0), 70);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"prefs.sqlite"});

    // Stays open to the end of the test; closing it would move 90 into the main file and leave no
    // journal to read.
    auto writer = OpenStore();
    ASSERT_TRUE(writer);
    writer->SetInt("coins", 90);  // in the journal until the writer closes
    ASSERT_TRUE(std::filesystem::exists(folder / "prefs.sqlite-wal"));
    auto read = PreferenceStore::OpenReadOnly(file);
    ASSERT_TRUE(read) << read.why();
    // The main file may still hold 70 at this point, so a reader that ignored the journal would
    // return the old value.
    EXPECT_EQ((*read)->GetInt("coins", 0), 90);
}

TEST_F(PreferenceStoreTest, AStoreKeepsItsWritesUntilOneFails) {
    auto store = OpenStore();
    store->SetInt("coins", 1);
    EXPECT_TRUE(store->KeepsWrites());
    EXPECT_EQ(store->KeepsWrites().why(), "");
    // A memory store accepts writes, yet reports from the start that they aren't kept.
    EXPECT_FALSE(PreferenceStore::OpenInMemory()->KeepsWrites());
    // Another hand takes the table away: the next write fails and the store says so.
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "DROP TABLE prefs", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    store->SetInt("coins", 2);
    EXPECT_FALSE(store->KeepsWrites());
    EXPECT_NE(store->KeepsWrites().why().find("write failed"), std::string::npos)
        << store->KeepsWrites().why();
}

// Refuses, through a second connection, every write of the key "poison": a write that fails
// inside the store as a full disk would.
void PoisonKey(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // The trigger is part of the database's schema, so it also acts on the store's connection that
    // is already open. Other keys pass. ABORT undoes the failing statement but leaves the
    // surrounding transaction open, so taking back the earlier writes is left to the store.
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, ATransactionsWritesReachOtherReadersOnlyTogetherAtItsEnd) {
    auto store = OpenStore();
    store->SetInt("coins", 1);
    std::string seenInside;
    auto done = store->WriteInTransaction([&] {
        store->SetInt("coins", 500);
        store->SetString("name", "Rider");
        // Read from another connection while the transaction is open. The write-ahead journal lets
        // it read without waiting for the writer, and it gets the last committed state, "coins=1",
        // not 500.
        seenInside = Pragma("SELECT group_concat(key || '=' || value) FROM prefs");
    });
    ASSERT_TRUE(done) << done.why();
    EXPECT_EQ(seenInside, "coins=1");
    EXPECT_EQ(Pragma("SELECT value FROM prefs WHERE key = 'coins'"), "500");
    EXPECT_EQ(Pragma("SELECT value FROM prefs WHERE key = 'name'"), "Rider");
}

TEST_F(PreferenceStoreTest, AWriteThatFailsInATransactionTakesBackEveryWriteOfIt) {
    auto store = OpenStore();
    store->SetInt("coins", 1);
    PoisonKey(file);
    // The write of 500 succeeds, "poison" fails, and "name" comes after the failure. None of the
    // three may remain, so coins is back at 1 both in the store's own reads and on disk.
    auto done = store->WriteInTransaction([&] {
        store->SetInt("coins", 500);
        store->SetString("poison", "x");
        store->SetString("name", "Rider");
    });
    ASSERT_FALSE(done);
    EXPECT_NE(done.why().find("write failed"), std::string::npos) << done.why();
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(Pragma("SELECT group_concat(key || '=' || value) FROM prefs"), "coins=1");
    // The store takes the next transaction.
    store->SetInt("coins", 2);
    // A rollback left unfinished would make this next transaction fail to begin.
    EXPECT_TRUE(store->WriteInTransaction([&] { store->SetInt("coins", 3); }));
    EXPECT_EQ(store->GetInt("coins", 0), 3);
}

TEST_F(PreferenceStoreTest, AnExceptionOutOfATransactionTakesItsWritesBackAndPassesOn) {
    auto store = OpenStore();
    store->SetInt("coins", 1);
    // The exception must reach the caller unchanged, but only after the rollback; otherwise the
    // 500 would still be visible below or the transaction would stay open.
    EXPECT_THROW((void)store->WriteInTransaction([&] {
        store->SetInt("coins", 500);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_EQ(Pragma("SELECT value FROM prefs WHERE key = 'coins'"), "1");
}

}  // namespace
