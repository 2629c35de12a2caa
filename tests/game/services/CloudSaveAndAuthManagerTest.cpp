/*
 * Drives the cloud-save manager through sign-in, upload, download and metadata requests against an
 * object store in memory and a clock the tests move by hand. A typical test stores a save, signs
 * the user in, advances the clock and then looks at the manager's answer, the store's objects and
 * its request counts. The waiting times are checked at their edges: half an hour between uploads,
 * and a day between downloads counted on a UTC+8 clock. Answers arrive through the main-thread
 * queue, so the helpers settle it before they return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CloudSaveFixture.h"
#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "utility/utilitys/GzipCompressor.h"

namespace game_test {
namespace {

using EntityToPrefs::PrefsProvider;
using Call = testing_support::FakeObjectStore::Call;
using Result = Game::CloudSaveAndAuthManager::UploadResult;

// The id that auth->user signs in with. Saves put under it are the ones the manager finds after
// StartSignedIn(auth->user).
constexpr const char* kId = "fakeuser0001";

// What an upload answered, as the window gets it.
struct Answer {
    std::optional<Result> result;
    std::string text;
};

class CloudSaveManagerTest : public CloudSaveTest {
  protected:
    // The callback writes to a local by reference, which holds because Settle() runs it before the
    // return. An upload that never answers leaves the result empty, and that equals none of the
    // enum's values.
    Answer UploadNow() {
        Answer a;
        M().Upload([&](Result r, const std::string& t) {
            a.result = r;
            a.text = t;
        });
        Settle();
        return a;
    }
    // Empty means no answer came, which differs from false, so comparing with either true or false
    // also fails when the callback was never called.
    std::optional<bool> DownloadNow() {
        std::optional<bool> ok;
        M().Download([&](bool b) { ok = b; });
        Settle();
        return ok;
    }
    // The coins in the save object of `id`, read back from its bytes.
    int SavedCoins(const std::string& id) {
        // Throws if the object or the "coins" key is missing, so a test that expects a save can't
        // pass without one.
        auto& bytes = store->objects.at(SaveOf(id)).bytes;
        return PrefsProvider::DecompressSnapShot(bytes).intData.at("coins");
    }
};

TEST_F(CloudSaveManagerTest, AFirstSignInUploadsTheLocalSaveWithNoDownloadStampAndAllowsADownload) {
    PrefsProvider::SetInt("coins", 55);
    M().Init();
    Settle();
    EXPECT_EQ(store->AllRequests(), 0);  // nobody signed in: nothing asked
    std::vector<std::optional<std::string>> finished;
    // Added after Init() has settled, so only the events of the sign-in below are recorded.
    M().OnLoginProgressFinish.Add([&](const std::optional<engine::AuthUser>& u) {
        finished.push_back(u ? std::optional(u->userId) : std::nullopt);
    });
    M().Google_SignIn();
    Settle();
    ASSERT_TRUE(M().User());
    EXPECT_EQ(M().User()->userId, kId);
    // The state change (with none) comes before the sign-in's own end (with the user).
    EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{std::nullopt, kId}));
    // One metadata request finds no save for this user, and that starts the upload checked next.
    EXPECT_EQ(store->Requests(Call::GetMetadata), 1);
    ASSERT_EQ(store->objects.count(SaveOf(kId)), 1u);
    EXPECT_EQ(SavedCoins(kId), 55);
    EXPECT_FALSE(store->objects.at(SaveOf(kId)).metadata.Find("LastDownloadTime"));
    ASSERT_TRUE(Manager::CachedMetadata());
    // With no download stamp there is nothing to count a day from, so a download is allowed.
    EXPECT_FALSE(M().LastDownloadTime());
    EXPECT_TRUE(M().CheckCanDownload());
}

TEST_F(CloudSaveManagerTest, AnUploadWithinHalfAnHourOfTheLastChangeIsRefusedWithTheTimeLeft) {
    engine::LanguageTable english;
    english.Set("CloudSave/TimeFormat_Minute", " min");
    english.Set("CloudSave/TimeFormat_Second", " s");
    engine::LocalizationManager::SetTable("English", english);
    PutSave(kId, 10);
    StartSignedIn(auth->user);
    // Counted after the set-up, so any later difference comes from the uploads under test.
    const int puts = store->Requests(Call::Put);
    // 1800 - 600.4 leaves 1199.6 seconds. The fraction is dropped, and 1199 is 19 * 60 + 59, hence
    // "19 min 59 s".
    AdvanceSeconds(600.4);
    Answer early = UploadNow();
    EXPECT_EQ(early.result, Result::ColdDown);
    EXPECT_EQ(early.text, "19 min 59 s");
    // Brings the total to 1780 seconds, with 20 left. Below a minute the minute part is left out
    // of the text.
    AdvanceSeconds(1780 - 600.4);
    Answer late = UploadNow();
    EXPECT_EQ(late.result, Result::ColdDown);
    EXPECT_EQ(late.text, "20 s");
    EXPECT_EQ(store->Requests(Call::Put), puts);  // refused before any request
    EXPECT_EQ(SavedCoins(kId), 10);
    // Exactly 1800 seconds after the save was stored: the limit itself already allows an upload.
    AdvanceSeconds(20);
    PrefsProvider::SetInt("coins", 77);
    Answer due = UploadNow();
    EXPECT_EQ(due.result, Result::Success);
    EXPECT_EQ(due.text, "");
    EXPECT_EQ(SavedCoins(kId), 77);
}

TEST_F(CloudSaveManagerTest, AnUploadKeepsTheDownloadStampOnTheObject) {
    PutSave(kId, 10);
    StartSignedIn(auth->user);
    ASSERT_EQ(DownloadNow(), true);
    const auto stamp = store->objects.at(SaveOf(kId)).metadata.Find("LastDownloadTime");
    ASSERT_TRUE(stamp);
    // Gets past the upload cool-down, so the next upload really replaces the object and could lose
    // its metadata.
    AdvanceSeconds(1800);
    EXPECT_EQ(UploadNow().result, Result::Success);
    EXPECT_EQ(store->objects.at(SaveOf(kId)).metadata.Find("LastDownloadTime"), stamp);
}

TEST_F(CloudSaveManagerTest, ASecondDownloadWithin24HoursToastsAndChangesNothing) {
    PutSave(kId, 300);
    StartSignedIn(auth->user);
    ASSERT_EQ(DownloadNow(), true);
    EXPECT_EQ(provider->Describe("coins"), "<int 300>");
    EXPECT_EQ(restarts, 1);
    PrefsProvider::SetInt("coins", 12);
    // The store now holds 999 coins and the device 12, so a download that slipped through would
    // change the entries compared below.
    store->objects.at(SaveOf(kId)).bytes = PrefsProvider::GetCompressSnapShot(
        PrefsProvider::SnapShotData({{"coins", 999}}, {}, {}, {}));
    const auto entries = provider->entries;
    const int gets = store->Requests(Call::Get);
    AdvanceSeconds(23 * 3600);
    EXPECT_FALSE(M().CheckCanDownload());
    EXPECT_EQ(DownloadNow(), false);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], engine::LocalizationManager::GetTranslation(
                             "CloudSave/CloudSave_DownloadIntervalDes"));
    EXPECT_EQ(provider->entries, entries);
    // The refusal comes before any request to the store, not after a fetch whose result is thrown
    // away.
    EXPECT_EQ(store->Requests(Call::Get), gets);
    EXPECT_EQ(restarts, 1);
}

TEST_F(CloudSaveManagerTest, AUtcDeviceDownloadingAtNoonUtcMayDownloadAgain32HoursLater) {
    PutSave(kId, 1);
    StartSignedIn(auth->user);
    ASSERT_EQ(DownloadNow(), true);
    // Stamped on the UTC+8 clock: 20:00.
    EXPECT_EQ(store->objects.at(SaveOf(kId)).metadata.Find("LastDownloadTime"),
              std::to_string(kNoonUtc + 8 * 3600));
    ASSERT_TRUE(M().LastDownloadTime());
    EXPECT_EQ(M().LastDownloadTime()->Hour(), 20);
    // The stamp reads 20:00 on January 1, and this device's clock reads 12:00 at that moment. The
    // clock reaches 20:00 on January 2, a day after the stamp's reading, only 8 + 24 = 32 hours
    // later. One second less is still refused.
    AdvanceSeconds(32 * 3600 - 1);
    EXPECT_FALSE(M().CheckCanDownload());
    AdvanceSeconds(1);
    EXPECT_TRUE(M().CheckCanDownload());
    EXPECT_EQ(DownloadNow(), true);
    EXPECT_EQ(restarts, 2);
}

TEST_F(CloudSaveManagerTest, ThePushTokenGoesUpBesideTheSaveOnlyWhenThereIsOne) {
    struct Case {
        const char* token;
        bool tokenObject;
    };
    // Both cases share one manager: the first signs the user in, the second finds the user still
    // there and only changes the token.
    for (const Case& c : {Case{"", false}, Case{"push-token-1", true}}) {
        store->objects.clear();
        Manager::FCM_Token(c.token);
        // Stored before the sign-in, so the manager finds a save and has no reason for an
        // automatic upload.
        PutSave(kId, 1);
        if (!M().User()) StartSignedIn(auth->user);
        AdvanceSeconds(3600);
        EXPECT_EQ(UploadNow().result, Result::Success) << c.token;
        EXPECT_EQ(store->objects.count(SaveOf(kId)), 1u) << c.token;
        EXPECT_EQ(store->objects.count(TokenOf(kId)), c.tokenObject ? 1u : 0u) << c.token;
        if (c.tokenObject) {
            const auto& bytes = store->objects.at(TokenOf(kId)).bytes;
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.token);
        }
    }
}

TEST_F(CloudSaveManagerTest, ADownloadRestartsTheGameAlsoWhenItsValuesEqualTheDevicesOwn) {
    // The same 40 coins as in the cloud save, so the entries can't show that a download took
    // place; the restart count has to.
    PrefsProvider::SetInt("coins", 40);
    PutSave(kId, 40);
    StartSignedIn(auth->user);
    const auto entries = provider->entries;
    EXPECT_EQ(DownloadNow(), true);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(provider->entries, entries);
}

TEST_F(CloudSaveManagerTest, WithoutASignedInUserEveryTransferFailsAtOnce) {
    M().Init();
    Settle();
    EXPECT_EQ(UploadNow().result, Result::Faild);
    EXPECT_EQ(DownloadNow(), false);
    // The outer optional tells whether the callback ran, the inner one what it was given. There's
    // no Settle() before the check, so the answer must come within the call itself.
    std::optional<std::optional<engine::ObjectMetadata>> metadata;
    M().GetStorageMetadata([&](const std::optional<engine::ObjectMetadata>& m) { metadata = m; });
    ASSERT_TRUE(metadata);
    EXPECT_FALSE(*metadata);
    EXPECT_EQ(store->AllRequests(), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(CloudSaveManagerTest, OnlyAMissingSaveStartsTheAutomaticUpload) {
    struct Case {
        engine::ObjectStoreFailure failure;
        int status;
        int puts;
    };
    using F = engine::ObjectStoreFailure;
    StartSignedIn(auth->user);  // a new account: its missing save goes up once
    ASSERT_EQ(store->Requests(Call::Put), 1);
    // The kind of failure decides, not the status: Malformed comes with 200 and still must not
    // upload, since a save may exist that just couldn't be read.
    for (const Case& c : {Case{F::Missing, 404, 1}, Case{F::Network, 0, 0}, Case{F::Server, 503, 0},
                          Case{F::Denied, 403, 0}, Case{F::Malformed, 200, 0}}) {
        // With the objects gone and the request list empty, each round counts its puts from zero.
        store->objects.clear();
        store->requests.clear();
        AdvanceSeconds(1800);  // past the last upload's cool-down
        store->FailNext(Call::GetMetadata, c.failure, c.status);
        std::optional<std::optional<engine::ObjectMetadata>> answered;
        M().GetStorageMetadata(
            [&](const std::optional<engine::ObjectMetadata>& m) { answered = m; });
        Settle();
        ASSERT_TRUE(answered) << engine::ToString(c.failure);
        EXPECT_FALSE(*answered) << engine::ToString(c.failure);
        EXPECT_EQ(store->Requests(Call::Put), c.puts) << engine::ToString(c.failure);
        if (c.puts == 0) {
            EXPECT_TRUE(log.sink->Contains(
                std::string("[CloudSave]The save's metadata could not be read: ") +
                engine::ToString(c.failure)))
                << engine::ToString(c.failure);
        }
    }
    // Once for the new account's sign-in before the loop and once for the Missing case.
    EXPECT_EQ(log.sink->Count("Save file not exsit!! Do automatically upload one time!"), 2u);
}

}  // namespace
}  // namespace game_test
