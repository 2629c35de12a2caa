#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

namespace {

using engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("rider_store_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "prefs.sqlite";
    }
    ~PreferenceStoreTest() override {
        PreferenceStore::ResetDefault();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::unique_ptr<PreferenceStore> OpenStore() {
        std::string error;
        auto store = PreferenceStore::Open(file, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // A pragma's value read through a separate connection.
    std::string Pragma(const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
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
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::string error;
    EXPECT_EQ(PreferenceStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find("newer schema"), std::string::npos) << error;
    EXPECT_EQ(Pragma("PRAGMA user_version"), "99");
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
    auto store = OpenStore();
    const std::string key = "k'); DROP TABLE prefs; --";
    const std::string value = std::string("v\"' OR 1=1; \0tail", 17);
    store->SetString(key, value);
    store->SetInt("other", 7);
    EXPECT_EQ(store->GetString(key, ""), value);
    EXPECT_EQ(store->GetInt("other", 0), 7);
    EXPECT_FALSE(store->HasKey("k"));
}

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
    engine::DataFolder::SetRoot(folder / "player");
    auto store = PreferenceStore::Default();
    store->SetInt("firstTime", 0);
    EXPECT_EQ(store->File(), folder / "player" / PreferenceStore::kFileName);
    EXPECT_TRUE(std::filesystem::exists(folder / "player" / PreferenceStore::kFileName));
    EXPECT_EQ(PreferenceStore::Default(), store);
}

TEST_F(PreferenceStoreTest, AnUnusableDataFolderIsLoggedAndTheStoreFallsBackToMemory) {
    std::ofstream(folder / "blocked") << "a file where the folder should be";
    engine::DataFolder::SetRoot(folder / "blocked");
    auto store = PreferenceStore::Default();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->File().empty());
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k", 0), 5);
    EXPECT_TRUE(log.sink->Contains("kept in memory", engine::LogLevel::Error));
}

}  // namespace
