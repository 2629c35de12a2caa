/*
 * Tests the object store that keeps its objects in a folder: the files it writes, their
 * permissions, who may read them, and how its answers come back. Each test opens one or more
 * stores over the same temporary root, so what one store writes another can see or be denied. The
 * await helpers turn the callback calls into plain results; the last test uses the callbacks
 * directly to check their thread and order. Some tests change the files on disk between calls to
 * see that the store notices.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalObjectStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "support/ObjectStoreAwait.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::ObjectStoreFailure;
using testing_support::AwaitGet;
using testing_support::AwaitMetadata;
using testing_support::AwaitPut;
using testing_support::AwaitUpdate;
using testing_support::Text;

class LocalObjectStoreTest : public ::testing::Test {
  protected:
    LocalObjectStoreTest() {
        // The handoff is shared by the whole process, so answers left from an earlier test must go
        // before this one starts, and again in the destructor.
        engine::MainThreadHandoff::Reset();
        // The clock member already has its value here, since member initialisers run before the
        // constructor body.
        engine::WallClock::Set(clock);
    }
    ~LocalObjectStoreTest() override {
        engine::MainThreadHandoff::Reset();
        engine::WallClock::Set(nullptr);
    }
    // Each call makes a separate store over the same root and keys, so two of them share nothing
    // but the files.
    std::unique_ptr<engine::LocalObjectStore> Open() {
        return std::make_unique<engine::LocalObjectStore>(folder.path / "store", keys);
    }
    static std::vector<std::string> FilesUnder(const fs::path& root) {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
        // Directory iteration has no set order, so the list is sorted before it is compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    testing_support::TempFolder folder;
    // 2026-12-27 12:00:00 UTC
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(1798372800000);
    engine::ObjectStoreCredentials keys{"player:player", "folder-secret"};
};

TEST_F(LocalObjectStoreTest, KeepsTheMetadataBesideEachObjectAndTheKeyOwnerOnly) {
    auto store = Open();
    ASSERT_TRUE(AwaitPut(*store, "save_datas/u1/data.vusk", "bytes", {{"Kind", "save"}}).ok());
    ASSERT_TRUE(AwaitPut(*store, "save_datas/u1/token.txt", "token").ok());
    fs::path account = store->AccountFolder();
    EXPECT_EQ(account.parent_path(), folder.path / "store");
    // Nothing written aside is left behind.
    EXPECT_EQ(
        FilesUnder(account),
        (std::vector<std::string>{"objects/save_datas/u1/data.vusk",
                                  "objects/save_datas/u1/data.vusk~metadata.json",
                                  "objects/save_datas/u1/token.txt",
                                  "objects/save_datas/u1/token.txt~metadata.json", "owner.key"}));
    std::ifstream bytes(account / "objects/save_datas/u1/data.vusk", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bytes), {}), "bytes");
    struct stat info {};
    ASSERT_EQ(::stat((account / "owner.key").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions: read
    // and write for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(account.c_str(), &info), 0);
    // The folder also needs the owner's execute bit, without which it could not be entered.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The key file holds no key or secret in the clear.
    std::ifstream owner(account / "owner.key");
    std::string recorded(std::istreambuf_iterator<char>(owner), {});
    EXPECT_EQ(recorded.find(keys.secret), std::string::npos);
    EXPECT_EQ(recorded.find(keys.accessKey), std::string::npos);
}

TEST_F(LocalObjectStoreTest, UpdatedTimesComeFromTheClockAndAnUpdateRenewsThem) {
    auto store = Open();
    auto put = AwaitPut(*store, "s/data.vusk", "bytes", {{"LastDownloadTime", "1"}});
    ASSERT_TRUE(put.ok()) << put.why();
    EXPECT_EQ(put->updated, engine::DateTime::FromParts(2026, 12, 27, 12, 0, 0));
    clock->AdvanceMillis(600400);
    auto updated = AwaitUpdate(*store, "s/data.vusk", {{"LastDownloadTime", "2"}});
    ASSERT_TRUE(updated.ok()) << updated.why();
    // 600400 ms is 10 minutes and 0.4 seconds, so 12:00:00 becomes 12:10:00.400; the milliseconds
    // must survive.
    EXPECT_EQ(updated->updated, engine::DateTime::FromParts(2026, 12, 27, 12, 10, 0, 400));
    auto read = AwaitMetadata(*store, "s/data.vusk");
    ASSERT_TRUE(read.ok());
    // A later read must give the stored time and not the time of reading.
    EXPECT_EQ(read->updated, updated->updated);
    EXPECT_EQ(read->custom, (engine::ObjectMetadata::Custom{{"lastdownloadtime", "2"}}));
}

TEST_F(LocalObjectStoreTest, TwoStoresOverOneFolderAreTwoDevicesOfOneAccount) {
    auto phone = Open();
    // Opened before the put, so the tablet must find the object on disk and not in anything loaded
    // when it was opened.
    auto tablet = Open();
    ASSERT_TRUE(AwaitPut(*phone, "s/data.vusk", "from the phone").ok());
    auto got = AwaitGet(*tablet, "s/data.vusk", 100);
    ASSERT_TRUE(got.ok()) << got.why();
    EXPECT_EQ(Text(*got), "from the phone");
    // Another access key is another account: the object is not there.
    engine::LocalObjectStore other(folder.path / "store", {"other:other", "x"});
    EXPECT_EQ(AwaitGet(other, "s/data.vusk", 100).failure(), ObjectStoreFailure::Missing);
}

TEST_F(LocalObjectStoreTest, OnlyAPutClaimsAnAccountFolderForItsSecret) {
    // A read with some secret first finds nothing and claims nothing...
    engine::LocalObjectStore guess(folder.path / "store", {keys.accessKey, "a guess"});
    // Missing and not Denied: with no owner file yet there is nothing to compare the secret with.
    EXPECT_EQ(AwaitGet(guess, "s/data.vusk", 100).failure(), ObjectStoreFailure::Missing);
    EXPECT_EQ(AwaitMetadata(guess, "s/data.vusk").failure(), ObjectStoreFailure::Missing);
    EXPECT_FALSE(fs::exists(guess.AccountFolder() / engine::LocalObjectStore::kOwnerFile));
    // ...so the owner's first put claims it, and from then on the guess is denied.
    auto owner = Open();
    ASSERT_TRUE(AwaitPut(*owner, "s/data.vusk", "mine").ok());
    EXPECT_EQ(AwaitGet(guess, "s/data.vusk", 100).failure(), ObjectStoreFailure::Denied);
    // A put with the wrong secret must neither overwrite the object nor take over the account; the
    // owner's read below confirms both.
    EXPECT_EQ(AwaitPut(guess, "s/data.vusk", "theirs").failure(), ObjectStoreFailure::Denied);
    auto got = AwaitGet(*owner, "s/data.vusk", 100);
    ASSERT_TRUE(got.ok()) << got.why();
    EXPECT_EQ(Text(*got), "mine");
}

TEST_F(LocalObjectStoreTest, StaysInsideItsRootThroughALinkPlantedInIt) {
    auto store = Open();
    // This first put creates the "objects" folder in which the link is then planted.
    ASSERT_TRUE(AwaitPut(*store, "s/data.vusk", "bytes").ok());
    fs::path outside = folder.path / "outside";
    fs::create_directories(outside);
    fs::create_symlink(outside, store->AccountFolder() / "objects" / "link");
    // The name "link/data.vusk" passes as text, so the refusal has to come from looking at what
    // the path leads to on disk.
    EXPECT_EQ(AwaitPut(*store, "link/data.vusk", "escaped").failure(), ObjectStoreFailure::Refused);
    EXPECT_EQ(AwaitGet(*store, "link/data.vusk", 100).failure(), ObjectStoreFailure::Refused);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(LocalObjectStoreTest, BytesThatNoLongerMatchTheirMetadataReadAsMalformed) {
    auto store = Open();
    ASSERT_TRUE(AwaitPut(*store, "s/data.vusk", "original").ok());
    {
        // A write cut short, or a change behind the store's back: same length, other bytes.
        std::ofstream out(store->AccountFolder() / "objects/s/data.vusk", std::ios::binary);
        // Both words are 8 bytes long, so comparing sizes would not catch the change; the content
        // itself has to be checked. The inner scope closes the stream, which flushes it before the
        // read.
        out << "ORIGINAL";
    }
    EXPECT_EQ(AwaitGet(*store, "s/data.vusk", 100).failure(), ObjectStoreFailure::Malformed);
    {
        std::ofstream out(store->AccountFolder() / "objects/s/data.vusk~metadata.json");
        out << "{not json";
    }
    // Metadata that does not parse is reported as Malformed too, and not as Missing.
    EXPECT_EQ(AwaitMetadata(*store, "s/data.vusk").failure(), ObjectStoreFailure::Malformed);
}

TEST_F(LocalObjectStoreTest, AnswersOnlyOnTheMainThreadInTheOrderAsked) {
    auto store = Open();
    // The callbacks hold a reference to this list, so they must all have run before the test
    // returns.
    std::vector<std::string> answered;
    store->Put("s/a", {'1'}, {},
               [&](auto r) { answered.push_back("put " + std::to_string(r.ok())); });
    store->GetMetadata("s/a",
                       [&](auto r) { answered.push_back("meta " + std::to_string(r.ok())); });
    // The object is one byte long, so a cap of 0 gives OverCap; the cap is a real limit even at
    // zero.
    store->Get("s/a", 0, [&](auto r) {
        answered.push_back(std::string("get ") + engine::ToString(r.failure()));
    });
    // A refused name could be answered at once, but it has to wait its turn behind the three
    // requests before it.
    store->Get("../a", 10, [&](auto r) {
        answered.push_back(std::string("get ") + engine::ToString(r.failure()));
    });
    store->WaitIdle();
    // The work is finished by now, yet no callback has run: answers wait until the main thread
    // calls RunPending.
    EXPECT_TRUE(answered.empty());
    engine::MainThreadHandoff::RunPending();
    EXPECT_EQ(answered,
              (std::vector<std::string>{"put 1", "meta 1", "get OverCap", "get Refused"}));
}

}  // namespace
