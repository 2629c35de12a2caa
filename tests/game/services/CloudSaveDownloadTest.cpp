/*
 * Checks that a download is applied to the device whole or not at all, and that the time stamp
 * limiting the next download is written only once the values are in place. The fixture puts a
 * recording wrapper in front of the store in memory, so the tests see the byte cap the manager
 * asks for. Bad bytes are planted in a stored save or a failure is scripted, then the device's
 * entries, the restart count and the metadata requests are compared with what they were. The last
 * test steps the main-thread queue once to look between the landing and the stamp's answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CloudSaveFixture.h"
#include "engine/Settings.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "utility/utilitys/GzipCompressor.h"

namespace game_test {
namespace {

using Call = testing_support::FakeObjectStore::Call;
using EntityToPrefs::PrefsProvider;

// Passes every request on to the store in memory and keeps the byte cap of each download.
class CapRecordingStore : public engine::IObjectStore {
  public:
    // The inner store is used without a null check, so it must be a real one.
    explicit CapRecordingStore(std::shared_ptr<engine::IObjectStore> inner)
        : m_inner(std::move(inner)) {}
    void Put(std::string name, Bytes bytes, engine::ObjectMetadata::Custom custom,
             MetadataHandler done, Progress progress) override {
        m_inner->Put(std::move(name), std::move(bytes), std::move(custom), std::move(done),
                     std::move(progress));
    }
    void Get(std::string name, uint64_t maxBytes, BytesHandler done, Progress progress) override {
        // Noted before the request is passed on, so a download that fails still leaves its cap
        // here.
        caps.push_back(maxBytes);
        m_inner->Get(std::move(name), maxBytes, std::move(done), std::move(progress));
    }
    void GetMetadata(std::string name, MetadataHandler done) override {
        m_inner->GetMetadata(std::move(name), std::move(done));
    }
    void UpdateMetadata(std::string name, engine::ObjectMetadata::Custom custom,
                        MetadataHandler done) override {
        m_inner->UpdateMetadata(std::move(name), std::move(custom), std::move(done));
    }
    void WaitIdle() override { m_inner->WaitIdle(); }
    std::string Describe() const override { return "recording"; }
    std::vector<uint64_t> caps;

  private:
    std::shared_ptr<engine::IObjectStore> m_inner;
};

class CloudSaveDownloadTest : public CloudSaveTest {
  protected:
    // The base constructor has already installed its own clients; these replace them before any
    // test starts the manager. This openStore doesn't add to `opened`, so that list stays empty
    // here.
    CloudSaveDownloadTest() {
        auto clients = Clients();
        clients.openStore = [this](const engine::AuthUser&)
            -> engine::Result<std::shared_ptr<engine::IObjectStore>> { return recording; };
        Manager::InstallClients(clients);
    }
    // Installed settings outlive the test object, so without this the 1 KiB cap would reach later
    // tests.
    ~CloudSaveDownloadTest() override { engine::Settings::Reset(); }
    std::shared_ptr<CapRecordingStore> recording = std::make_shared<CapRecordingStore>(store);
};

TEST_F(CloudSaveDownloadTest, BytesThatAreNotAWholeSnapshotChangeNothingAndStampNothing) {
    // A cap of 1 KiB for what a download may inflate to.
    auto settings = engine::Settings::FromText(R"({"cloudSave":{"maxSnapshotBytes":1024}})", "s");
    ASSERT_TRUE(settings);
    engine::Settings::Install(*settings);
    const auto gzip = [](const std::string& text) {
        return QuillbeamGames::GzipCompressor::Compress(text);
    };
    auto whole = gzip(R"({"intData":{"coins":900}})");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each entry fails at a different stage. The wrong-types one holds a valid coin count beside a
    // bad flag, so applying only the good half would show. The last is valid JSON followed by
    // spaces, 25 + 4096 = 4121 bytes once inflated, so nothing but the 1024-byte cap can reject
    // it.
    const std::vector<Case> cases = {
        {"not gzip", {'{', '"', 'i', '"', '}'}},
        {"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2)},
        {"not JSON", gzip("coins: 900")},
        {"of wrong types", gzip(R"({"intData":{"coins":900},"boolData":{"music":"yes"}})")},
        {"inflating past the cap", gzip(R"({"intData":{"coins":900}})" + std::string(4096, ' '))},
    };
    PrefsProvider::SetInt("coins", 12);
    PutSave("fakeuser0001", 1);
    StartSignedIn(auth->user);
    const auto entries = provider->entries;
    for (const auto& c : cases) {
        // Swaps only the bytes and keeps the object's metadata, so a stamp found afterwards could
        // only come from this download.
        store->objects.at(SaveOf("fakeuser0001")).bytes = c.bytes;
        std::optional<bool> ok;
        M().Download([&](bool b) { ok = b; });
        Settle();
        EXPECT_EQ(ok, false) << c.what;
        EXPECT_EQ(provider->entries, entries) << c.what;
        EXPECT_EQ(restarts, 0) << c.what;
        EXPECT_FALSE(store->objects.at(SaveOf("fakeuser0001")).metadata.Find("LastDownloadTime"))
            << c.what;
        EXPECT_FALSE(M().LastDownloadTime()) << c.what;
    }
    EXPECT_EQ(store->Requests(Call::UpdateMetadata), 0);
    // One warning for each rejected save, five in all.
    EXPECT_EQ(log.sink->Count("[CloudSave]the downloaded save", engine::LogLevel::Warning),
              cases.size());
}

TEST_F(CloudSaveDownloadTest, ASaveOverTheDownloadCapIsNotFetchedAndChangesNothing) {
    PutSave("fakeuser0001", 1);
    StartSignedIn(auth->user);
    const auto entries = provider->entries;
    // The failure is scripted, so the save itself can stay small.
    store->FailNext(Call::Get, engine::ObjectStoreFailure::OverCap, 200);
    std::optional<bool> ok;
    M().Download([&](bool b) { ok = b; });
    Settle();
    EXPECT_EQ(ok, false);
    // 256 * 1024 * 1024 bytes, the cap asked for when no settings are installed.
    EXPECT_EQ(recording->caps, (std::vector<uint64_t>{268435456}));
    EXPECT_EQ(provider->entries, entries);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(store->Requests(Call::UpdateMetadata), 0);
    EXPECT_TRUE(log.sink->Contains("[CloudSave]OverCap (status 200)"));
}

TEST_F(CloudSaveDownloadTest, TheStampIsWrittenOnlyAfterTheSnapshotHasLanded) {
    PutSave("fakeuser0001", 321);
    StartSignedIn(auth->user);
    std::optional<bool> ok;
    std::string coinsWhenStamped;
    M().Download([&](bool b) { ok = b; });
    // The download's answer: applied at once, the stamp asked for after it.
    engine::MainThreadHandoff::RunPending();
    // Read between the two steps: Settle() would run the stamp's answer as well, and the order
    // could no longer be seen.
    coinsWhenStamped = provider->Describe("coins");
    EXPECT_EQ(store->Requests(Call::UpdateMetadata), 1);
    Settle();
    EXPECT_EQ(ok, true);
    EXPECT_EQ(coinsWhenStamped, "<int 321>");
    ASSERT_TRUE(M().LastDownloadTime());
}

}  // namespace
}  // namespace game_test
