/*
 * Runs the offline remote configuration through its two steps, registering defaults and then
 * fetching and activating a JSON file, and checks which value wins for each key. Work is done away
 * from the main thread and its continuations wait in MainThreadHandoff, so a test has to call
 * WaitIdle and then RunPending before it looks at an outcome. Activated values are kept in a store
 * file, which lets a later object on the same path stand in for a later run. The hand-off queue,
 * services, settings and data root are shared by the process and are reset by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/OfflineRemoteConfig.h"
#include "engine/services/Services.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::OfflineRemoteConfig;
using engine::RemoteValue;
using engine::TaskOutcome;

// The type held by each default decides what a fetched value must be: a text, a finite float or a
// 32-bit integer. That is why 30.0f and int32_t{0} are spelled out, and why the getters below can
// ask for one exact type.
const engine::RemoteDefaults kDefaults = {
    {"Camera_Type", std::string("Default")},
    {"InterstitialCD", 30.0f},
    {"IsInvincibleWhileEasy", std::string("true")},
    {"PP_SongBadge", std::string("[]")},
    {"PP_AdProvider", int32_t{0}},
    {"PP_NativeAdOrTVPack", int32_t{0}},
};

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a configuration object reads it.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class OfflineRemoteConfigTest : public ::testing::Test {
  protected:
    // Continuations left by another test would be run by this one's first drain and upset its
    // counts, so the queue starts empty.
    OfflineRemoteConfigTest() { engine::MainThreadHandoff::Reset(); }
    ~OfflineRemoteConfigTest() override {
        // The queue is emptied first, so that no waiting continuation is left when the services
        // are reset.
        engine::MainThreadHandoff::Reset();
        engine::Services::ResetAll();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
    }
    fs::path Store() const { return folder.path / "remote_config.json"; }
    fs::path Remote() const { return folder.path / "remote.json"; }

    // Registers the defaults and fetches, as the game's chain does: each step once the one
    // before has ended, on the main thread. Returns the fetch's outcome.
    TaskOutcome DefaultsThenFetch(OfflineRemoteConfig& config) {
        std::vector<std::string> steps;
        std::optional<TaskOutcome> fetched;
        const auto main = std::this_thread::get_id();
        // The callbacks capture this function's locals by reference, so they have to run before it
        // returns; the drains below see to that. The thread checks prove that they run where the
        // queue is drained and not on the worker.
        config.SetDefaultsAsync(kDefaults, [&](TaskOutcome o) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            steps.push_back("defaults");
            EXPECT_EQ(o, TaskOutcome::Succeeded);
            config.FetchAndActivateAsync([&](TaskOutcome f) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                steps.push_back("fetch");
                fetched = f;
            });
        });
        // Two rounds are needed. The first drain runs the defaults' continuation, which only then
        // starts the fetch; the second round waits for that fetch and runs its continuation. With
        // one round the steps would end at "defaults".
        for (int drains = 0; drains < 2; ++drains) {
            config.WaitIdle();
            engine::MainThreadHandoff::RunPending();
        }
        EXPECT_EQ(steps, (std::vector<std::string>{"defaults", "fetch"}));
        // Canceled stands for a fetch whose continuation never ran. The callers expect Succeeded
        // or Failed, so it cannot pass for a real outcome.
        return fetched.value_or(TaskOutcome::Canceled);
    }
    // This getter and the two below throw on a missing key or on a value of another type, so a
    // wrong type fails the test and is never converted.
    static std::string Text(const engine::IRemoteConfig& c, const std::string& key) {
        return std::get<std::string>(c.GetValue(key).value());
    }
    static float Float(const engine::IRemoteConfig& c, const std::string& key) {
        return std::get<float>(c.GetValue(key).value());
    }
    static int32_t Int(const engine::IRemoteConfig& c, const std::string& key) {
        return std::get<int32_t>(c.GetValue(key).value());
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(OfflineRemoteConfigTest, WithoutAFileTheFetchFailsAndTheDefaultsStand) {
    // The second argument is the file to fetch from. With none, a fetch has nothing to read and
    // ends as Failed, but the registered defaults are still served.
    OfflineRemoteConfig config(Store(), std::nullopt);
    EXPECT_FALSE(config.GetValue("Camera_Type").has_value());  // nothing registered yet
    EXPECT_EQ(DefaultsThenFetch(config), TaskOutcome::Failed);
    EXPECT_EQ(config.LastFetch(), TaskOutcome::Failed);
    EXPECT_EQ(Text(config, "Camera_Type"), "Default");
    EXPECT_EQ(Float(config, "InterstitialCD"), 30.0f);
    EXPECT_EQ(Text(config, "IsInvincibleWhileEasy"), "true");
    EXPECT_EQ(Text(config, "PP_SongBadge"), "[]");
    EXPECT_EQ(Int(config, "PP_NativeAdOrTVPack"), 0);
    EXPECT_FALSE(config.GetValue("Unknown").has_value());
}

TEST_F(OfflineRemoteConfigTest, TheContinuationsWaitForTheMainThreadsDrain) {
    OfflineRemoteConfig config(Store(), std::nullopt);
    bool done = false;
    config.SetDefaultsAsync(kDefaults, [&](TaskOutcome) { done = true; });
    // The work is finished once this returns, yet the flag is still false: being idle only means
    // that the continuation has been queued. It takes the drain to run it, and that drain reports
    // the one continuation it ran.
    config.WaitIdle();
    EXPECT_FALSE(done);
    EXPECT_EQ(engine::MainThreadHandoff::PendingCount(), 1u);
    EXPECT_EQ(engine::MainThreadHandoff::RunPending(), 1u);
    EXPECT_TRUE(done);
}

TEST_F(OfflineRemoteConfigTest, ValuesActivatedInOneRunStandWhenALaterFetchFails) {
    Write(Remote(), R"({"Camera_Type":"HugeRotation","InterstitialCD":2.5,"PP_AdProvider":2,
                       "NotRegistered":"x"})");
    {
        // This object is the earlier run. It goes out of scope before the later ones open the same
        // store, so they can know its values only from the file.
        OfflineRemoteConfig first(Store(), Remote());
        EXPECT_EQ(DefaultsThenFetch(first), TaskOutcome::Succeeded);
        EXPECT_EQ(Text(first, "Camera_Type"), "HugeRotation");
        EXPECT_EQ(Float(first, "InterstitialCD"), 2.5f);
        EXPECT_EQ(Int(first, "PP_AdProvider"), 2);
    }
    struct Case {
        const char* name;
        std::optional<std::string> remote;  // the fetch file's text; none: no such file
    };
    const Case cases[] = {
        {"no file", std::nullopt}, {"not JSON", "{\"Camera_Type\":"}, {"not an object", "[1]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fetch file of the round before, so that the case without a file really finds
        // none.
        fs::remove(Remote());
        if (c.remote) Write(Remote(), *c.remote);
        OfflineRemoteConfig later(Store(), Remote());
        EXPECT_EQ(DefaultsThenFetch(later), TaskOutcome::Failed);
        // The warning names the file that was to be fetched, so the reader of the log can tell
        // which one failed.
        EXPECT_TRUE(log.sink->Contains("Remote configuration " + Remote().string() + ": ",
                                       engine::LogLevel::Warning));
        // The failed fetch brings back neither the defaults nor an empty set: "HugeRotation", 2.5
        // and 2 come from the first run's store.
        EXPECT_EQ(Text(later, "Camera_Type"), "HugeRotation");
        EXPECT_EQ(Float(later, "InterstitialCD"), 2.5f);
        EXPECT_EQ(Int(later, "PP_AdProvider"), 2);
        EXPECT_EQ(Text(later, "IsInvincibleWhileEasy"), "true");  // never fetched: the default
    }
}

TEST_F(OfflineRemoteConfigTest, ABadValueIsNotAppliedAndIsLoggedWithItsKeyWhileTheRestGoesOn) {
    Write(Remote(), R"({"InterstitialCD":12,"PP_AdProvider":5,"PP_NativeAdOrTVPack":1,
                       "Camera_Type":"SmallMotion"})");
    {
        // Activates good values first. A rejected entry can then be seen to leave the stored value
        // in place, which a fall back to the default would not do.
        OfflineRemoteConfig first(Store(), Remote());
        ASSERT_EQ(DefaultsThenFetch(first), TaskOutcome::Succeeded);
    }
    struct Case {
        const char* key;
        const char* value;  // as written in the file
        const char* says;
    };
    // The numbers sit just past different limits. 1e999 is too large even for a double, while 1e39
    // fits a double but not a float, whose largest value is about 3.4e38. 3000000000 is above
    // 2147483647, the largest 32-bit integer, and 18446744073709551616 is 2 to the 64th, one more
    // than an unsigned 64-bit integer holds.
    const Case cases[] = {
        {"Camera_Type", "7", "is not a text"},
        {"InterstitialCD", "1e999", "is out of range for a finite float"},
        {"InterstitialCD", "1e39", "is out of range for a finite float"},
        {"InterstitialCD", "\"2.5\"", "is not a finite float"},
        {"PP_AdProvider", "3000000000", "is out of range for a 32-bit integer"},
        {"PP_AdProvider", "18446744073709551616", "is out of range for a 32-bit integer"},
        {"PP_NativeAdOrTVPack", "1.5", "is not a 32-bit integer"},
        {"PP_NativeAdOrTVPack", "true", "is not a 32-bit integer"},
        {"PP_SongBadge", "[\"a\"]", "is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // One bad entry beside a good one that changes.
        Write(Remote(), std::string("{\"") + c.key + "\":" + c.value +
                            ",\"IsInvincibleWhileEasy\":\"false\"}");
        OfflineRemoteConfig later(Store(), Remote());
        // One bad entry does not fail the fetch. The entry is left out with a warning and the
        // others are activated.
        EXPECT_EQ(DefaultsThenFetch(later), TaskOutcome::Succeeded);
        EXPECT_TRUE(log.sink->Contains(
            "Remote configuration " + Remote().string() + ": the entry \"" + c.key + "\" " + c.says,
            engine::LogLevel::Warning));
        EXPECT_EQ(Text(later, "IsInvincibleWhileEasy"), "false");
        // The earlier activated values stand.
        EXPECT_EQ(Text(later, "Camera_Type"), "SmallMotion");
        // The file has 12 without a decimal point, and a whole number is accepted for a float key.
        EXPECT_EQ(Float(later, "InterstitialCD"), 12.0f);
        EXPECT_EQ(Int(later, "PP_AdProvider"), 5);
        EXPECT_EQ(Int(later, "PP_NativeAdOrTVPack"), 1);
        // No good value was ever fetched for this key, so the default is what stands behind the
        // rejected list.
        EXPECT_EQ(Text(later, "PP_SongBadge"), "[]");
    }
}

TEST_F(OfflineRemoteConfigTest, AnUnreadableStoreIsSetAsideAndTheDefaultsStand) {
    // JSON that breaks off in the middle, as the store's own file rather than the fetched one. It
    // must be moved aside without stopping the defaults from being registered.
    Write(Store(), "{\"version\":1,\"values\":");
    OfflineRemoteConfig config(Store(), std::nullopt);
    EXPECT_EQ(DefaultsThenFetch(config), TaskOutcome::Failed);
    EXPECT_EQ(Text(config, "Camera_Type"), "Default");
    EXPECT_TRUE(fs::exists(folder.path / "remote_config.json.unreadable"));
    EXPECT_TRUE(log.sink->Contains("The remote configuration store " + Store().string(),
                                   engine::LogLevel::Warning));
}

TEST_F(OfflineRemoteConfigTest, TheDefaultServiceFetchesTheFileTheSettingsName) {
    Write(folder.path / "remote.json", R"({"Camera_Type":"HugeMotion"})");
    // The data root and the settings are both in place before the service is asked for, since they
    // decide where its store lies and which file it fetches.
    engine::DataFolder::SetRoot(folder.path / "data");
    engine::Settings::Install(
        engine::Settings::FromText(R"({"remoteConfig":{"file":")" + Remote().string() + "\"}}",
                                   "test settings")
            .value());
    auto& config = engine::Services::RemoteConfig();
    std::optional<TaskOutcome> fetched;
    config.SetDefaultsAsync(kDefaults, [&](TaskOutcome) {
        config.FetchAndActivateAsync([&](TaskOutcome f) { fetched = f; });
    });
    // As in the helper above, the first round starts the fetch and the second one finishes it.
    // Waiting is done through the concrete type.
    for (int drain = 0; drain < 2; ++drain) {
        static_cast<OfflineRemoteConfig&>(config).WaitIdle();
        engine::MainThreadHandoff::RunPending();
    }
    EXPECT_EQ(fetched, TaskOutcome::Succeeded);
    EXPECT_EQ(Text(config, "Camera_Type"), "HugeMotion");
    EXPECT_TRUE(fs::exists(folder.path / "data" / engine::Services::kRemoteConfigFile));
}

}  // namespace
