/*
 * Checks that one account's save can't reach or be reached by another, and that user ids unfit for
 * an object name never get as far as the store. The first test runs the manager over a store in
 * folders, with separate keys for each user, and compares the files on disk before and after a
 * change of account. The second uses the store in memory and feeds bad ids through the
 * authentication service's change event. Work in the folder store and on the main thread feeds
 * each other, so the first test waits for both in turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CloudSaveFixture.h"
#include "engine/services/LocalObjectStore.h"
#include "entity_to_prefs/PrefsProvider.h"

namespace game_test {
namespace {

using EntityToPrefs::PrefsProvider;
using Call = testing_support::FakeObjectStore::Call;

// The manager over the folder store, each user with keys of its own (so with a bucket of its
// own), as two accounts on one device.
class CloudSaveIsolationTest : public CloudSaveTest {
  protected:
    CloudSaveIsolationTest() {
        auto clients = Clients();
        clients.openStore = [this](const engine::AuthUser& user)
            -> engine::Result<std::shared_ptr<engine::IObjectStore>> {
            // Each opened store is also kept in `stores`, because SettleStores() can wait only for
            // those it knows.
            auto made = std::make_shared<engine::LocalObjectStore>(root, KeysOf(user.userId));
            stores.push_back(made);
            return std::shared_ptr<engine::IObjectStore>(made);
        };
        Manager::InstallClients(clients);
    }
    // Depends on the id alone, so a store opened later with the same id finds the same account
    // folder.
    static engine::ObjectStoreCredentials KeysOf(const std::string& id) {
        return {"rider:" + id, "secret-of-" + id};
    }
    // A finished store request hands its answer to the main thread, and that answer may start
    // another request, so the two waits alternate for ten rounds. Settle() stays outside the inner
    // loop because it may open a store, and growing `stores` there would break the iteration.
    void SettleStores() {
        for (int i = 0; i < 10; ++i) {
            for (auto& s : stores) s->WaitIdle();
            Settle();
        }
    }
    void SignInAs(const std::string& id) {
        auth->user = UserWith(id, {});
        M().Google_SignIn();
        SettleStores();
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path ObjectFile(const std::string& id, const std::string& name) {
        // Opened with the user's own keys just to learn which folder they lead to. The object's
        // name, slashes included, becomes the path below "objects".
        engine::LocalObjectStore probe(root, KeysOf(id));
        return probe.AccountFolder() / "objects" / name;
    }

    std::filesystem::path root = data.path / "cloud_store";
    std::vector<std::shared_ptr<engine::LocalObjectStore>> stores;
};

TEST_F(CloudSaveIsolationTest, AfterASignOutTheNextAccountsFirstSaveLandsInItsOwnBucketOnly) {
    M().Init();
    SettleStores();
    PrefsProvider::SetInt("coins", 100);
    SignInAs("userA");
    const auto fileA = ObjectFile("userA", SaveOf("userA"));
    ASSERT_TRUE(std::filesystem::exists(fileA));
    // Both files are kept as they are now, to prove at the end that B's session rewrote neither.
    const std::string bytesA = Read(fileA);
    const std::string metadataA = Read(fileA.string() + engine::LocalObjectStore::kMetadataSuffix);
    ASSERT_TRUE(Manager::CachedMetadata());

    M().SignOut();
    SettleStores();
    EXPECT_FALSE(M().User());
    EXPECT_FALSE(Manager::CachedMetadata());  // A's cool-down and stamp went with A

    // Differs from A's 100, so the bytes in B's bucket show whose values were uploaded.
    PrefsProvider::SetInt("coins", 5);
    SignInAs("userB");
    ASSERT_TRUE(M().User());
    EXPECT_EQ(M().User()->userId, "userB");
    // B's first save went up at once (no cool-down of A's) into B's bucket.
    const auto fileB = ObjectFile("userB", SaveOf("userB"));
    ASSERT_TRUE(std::filesystem::exists(fileB));
    const std::string bytesB = Read(fileB);
    EXPECT_EQ(PrefsProvider::DecompressSnapShot(std::vector<uint8_t>(bytesB.begin(), bytesB.end()))
                  .intData.at("coins"),
              5);
    ASSERT_TRUE(Manager::CachedMetadata());
    EXPECT_EQ(Manager::CachedMetadata()->name, SaveOf("userB"));
    EXPECT_FALSE(std::filesystem::exists(ObjectFile("userB", SaveOf("userA"))));
    EXPECT_EQ(Read(fileA), bytesA);
    EXPECT_EQ(Read(fileA.string() + engine::LocalObjectStore::kMetadataSuffix), metadataA);

    // B's keys asking for A's object name reach B's bucket, where there is nothing of A's.
    engine::LocalObjectStore asB(root, KeysOf("userB"));
    std::optional<engine::ObjectStoreFailure> failure;
    asB.Get(SaveOf("userA"), 1 << 20,
            [&](engine::ObjectStoreResult<engine::IObjectStore::Bytes> r) {
                failure = r ? engine::ObjectStoreFailure::None : r.failure();
            });
    // This store isn't in `stores`, so it's waited for by hand: first its request finishes, then
    // Settle() delivers the answer.
    asB.WaitIdle();
    Settle();
    EXPECT_EQ(failure, engine::ObjectStoreFailure::Missing);
}

TEST_F(CloudSaveTest, UserIdsThatCannotNameAnObjectAreRefusedBeforeAnyRequest) {
    // The length 3 keeps the zero byte inside the id; without it the string would end there and be
    // plain "a". The 300 letters are well over the 128 accepted below.
    const std::vector<std::string> ids = {
        "../x", "a/b", "", std::string(300, 'a'), std::string("a\0b", 3), "a b", "..", "x.y"};
    M().Init();
    Settle();
    // Each id comes as a change of the service's user.
    const auto becomes = [&](const std::string& id) {
        auth->current = UserWith(id, {});
        auth->stateChanged.Invoke();
        Settle();
    };
    for (const std::string& id : ids) {
        becomes(id);
        // The user counts as signed in all the same; only the transfers and the storage name are
        // refused.
        ASSERT_TRUE(M().User());
        std::optional<Manager::UploadResult> uploaded;
        std::optional<bool> downloaded;
        M().Upload([&](Manager::UploadResult r, const std::string&) { uploaded = r; });
        M().Download([&](bool ok) { downloaded = ok; });
        Settle();
        EXPECT_EQ(uploaded, Manager::UploadResult::Faild) << id;
        EXPECT_EQ(downloaded, false) << id;
        EXPECT_EQ(M().StorageRef(), "") << id;
    }
    EXPECT_EQ(store->AllRequests(), 0);
    EXPECT_TRUE(opened.empty());
    // Three log lines for each of the eight ids, 24 in all.
    EXPECT_EQ(log.sink->Count("[CloudSave]The signed-in user's id cannot name a save"),
              ids.size() * 3);
    // A well-formed id of the longest length still names its save.
    becomes(std::string(128, 'Z'));
    EXPECT_EQ(M().StorageRef(), SaveOf(std::string(128, 'Z')));
}

}  // namespace
}  // namespace game_test
