#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/OfflineAttribution.h"
#include "engine/services/OfflineDependencyCheck.h"
#include "engine/services/OfflineNetworkReachability.h"
#include "engine/services/OfflinePushMessaging.h"
#include "engine/services/Services.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::IPushMessaging;
using engine::OfflinePushMessaging;

class OfflineServicesTest : public ::testing::Test {
  protected:
    OfflineServicesTest() { engine::MainThreadHandoff::Reset(); }
    ~OfflineServicesTest() override {
        // Queued callbacks go first, before the services that queued them and the settings and
        // data root those services were set up from.
        engine::MainThreadHandoff::Reset();
        engine::Services::ResetAll();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
    }
    // A token source that counts its draws: "token-1-<pad>", "token-2-<pad>", ...
    OfflinePushMessaging::TokenSource Counting() {
        // The counter belongs to the fixture, so all objects in one test draw from the same
        // series. The first token is "token-1-" and forty q's, 48 characters in all, and the
        // number in a token tells which draw made it.
        return [this] { return "token-" + std::to_string(++made) + "-" + std::string(40, 'q'); };
    }
    // The handler writes to a local by reference, which is sound because the drain runs it before
    // this returns. An empty result means that no token was delivered.
    std::optional<std::string> TokenOf(OfflinePushMessaging& push) {
        std::optional<std::string> token;
        push.AddTokenReceived([&](const std::string& t) { token = t; });
        push.WaitIdle();
        engine::MainThreadHandoff::RunPending();
        return token;
    }
    static engine::Settings SettingsOf(const std::string& text) {
        return engine::Settings::FromText(text, "conf.json").value();
    }

    // The number of tokens drawn in this test. A token read back from a file does not raise it.
    int made = 0;
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(OfflineServicesTest, ThePushTokenIsMadeOncePerDataFolderAndKeptThere) {
    const fs::path a = folder.path / "a_token.txt", b = folder.path / "b_token.txt";
    std::optional<std::string> first, again, other;
    {
        OfflinePushMessaging push(a, Counting());
        first = TokenOf(push);
    }
    {
        // A new object on the same file stands for a later start. It has to find the first token
        // there and must not draw another.
        OfflinePushMessaging push(a, Counting());
        again = TokenOf(push);
        EXPECT_TRUE(push.HasToken());
    }
    {
        OfflinePushMessaging push(b, Counting());
        other = TokenOf(push);
    }
    EXPECT_EQ(first, "token-1-" + std::string(40, 'q'));
    EXPECT_EQ(again, first);
    EXPECT_EQ(other, "token-2-" + std::string(40, 'q'));
    // Three objects but only two draws: one for each file.
    EXPECT_EQ(made, 2);
}

TEST_F(OfflineServicesTest, ATokenFileWithoutAUsableTokenGetsANewOne) {
    const fs::path file = folder.path / "token.txt";
    // Opening the stream truncates the file, so the token stored in the round before is gone and
    // each text is met as the whole content. A text with a space in it does not count as a token.
    for (const char* text : {"", "with space\n", "\n"}) {
        std::ofstream(file, std::ios::binary) << text;
        OfflinePushMessaging push(file, Counting());
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the token begins with "token-".
        EXPECT_EQ(TokenOf(push).value_or("").rfind("token-", 0), 0u) << text;
    }
    // One draw for each of the three texts shows that none of them was accepted.
    EXPECT_EQ(made, 3);
}

TEST_F(OfflineServicesTest, TheTokenReachesItsHandlerOnTheMainThreadOnlyWhenDrained) {
    OfflinePushMessaging push(folder.path / "token.txt", Counting());
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> ran;
    // Two handlers are added before anything is drained. Both must be called, and the single draw
    // checked at the end shows that they share one token.
    push.AddTokenReceived([&](const std::string&) { ran.push_back(std::this_thread::get_id()); });
    push.AddTokenReceived([&](const std::string&) { ran.push_back(std::this_thread::get_id()); });
    push.WaitIdle();
    EXPECT_TRUE(ran.empty());
    engine::MainThreadHandoff::RunPending();
    EXPECT_EQ(ran, (std::vector<std::thread::id>{main, main}));
    EXPECT_EQ(made, 1);
}

TEST_F(OfflineServicesTest, TheTokenIsLoggedOnlyInItsShortForm) {
    OfflinePushMessaging push(folder.path / "token.txt", Counting());
    const std::string token = TokenOf(push).value_or("");
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(log.sink->Contains(IPushMessaging::ShortForm(token)));
    EXPECT_FALSE(log.sink->Contains(token));
    // The token starts with "token-1", so finding these seven characters would mean that more than
    // six had been written to the log.
    EXPECT_FALSE(log.sink->Contains(token.substr(0, 7)));

    struct Case {
        std::string token;
        const char* shortForm;
    };
    // The shorter the token, the less of it is shown: six characters of 152, three of 12, and none
    // of 3. The first text swaps eight of its x's for eight letters, so its length stays 152.
    const Case cases[] = {
        {std::string(152, 'x').replace(0, 8, "abcdefgh"), "abcdef... (152 characters)"},
        {"abcdefghijkl", "abc... (12 characters)"},
        {"abc", "... (3 characters)"},
        {"", "... (0 characters)"},
    };
    for (const Case& c : cases) EXPECT_EQ(IPushMessaging::ShortForm(c.token), c.shortForm);
}

TEST_F(OfflineServicesTest, TheDeepLinkIsTheSettingsMapWithUnknownKeysAndNonTextsLeftOut) {
    struct Case {
        const char* settings;
        std::map<std::string, std::string> expected;
        const char* logged;  // a warning, or none
    };
    // An unknown key such as utm_source is dropped without a word, while a known key with a value
    // that is no text is dropped with a warning and the rest of the map is kept. A deepLink that
    // is not an object gives an empty map, so the callback is still answered.
    const Case cases[] = {
        {"{}", {}, nullptr},
        {R"({"attribution":{"deepLink":{"campaign_id":"c-7","utm_source":"x","clicked":"true"}}})",
         {{"campaign_id", "c-7"}, {"clicked", "true"}},
         nullptr},
        {R"({"attribution":{"deepLink":{"ad_network":12,"advertising_id":"ad-1"}}})",
         {{"advertising_id", "ad-1"}},
         "conf.json: the entry \"attribution.deepLink.ad_network\" is not a text"},
        {R"({"attribution":{"deepLink":"https://example.invalid"}})",
         {},
         "conf.json: the entry \"attribution.deepLink\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Without these two resets a service set up from the case before, or a warning it wrote,
        // could answer for this case.
        engine::Services::ResetAll();
        log.sink->Clear();
        engine::Settings::Install(SettingsOf(c.settings));
        auto& attribution = engine::Services::Attribution();
        attribution.Connect("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        std::optional<engine::IAttribution::DeepLink> got;
        attribution.RequestDeferredDeepLink([&](const auto& link) { got = link; });
        // Waits for the work but does not run the callback, which the next check relies on.
        static_cast<engine::OfflineAttribution&>(attribution).WaitIdle();
        EXPECT_FALSE(got.has_value());  // not before the main thread drains
        engine::MainThreadHandoff::RunPending();
        EXPECT_EQ(got, c.expected);
        // The warning named, or none at all.
        EXPECT_EQ(log.sink->Contains(c.logged ? c.logged : "", engine::LogLevel::Warning),
                  c.logged != nullptr);
    }
}

TEST_F(OfflineServicesTest, TheDependencyCheckAnswersTheSettingsStatusOnAnotherThread) {
    struct Case {
        const char* settings;
        engine::DependencyStatus expected;
        const char* logged;
    };
    // A missing entry means Available. So does one that names no known status or is not a text,
    // but then a warning says which entry was ignored.
    const Case cases[] = {
        {"{}", engine::DependencyStatus::Available, nullptr},
        {R"({"services":{"dependencyStatus":"UnavailableUpdating"}})",
         engine::DependencyStatus::UnavailableUpdating, nullptr},
        {R"({"services":{"dependencyStatus":"Broken"}})", engine::DependencyStatus::Available,
         "conf.json: the entry \"services.dependencyStatus\" names no status (\"Broken\")"},
        {R"({"services":{"dependencyStatus":3}})", engine::DependencyStatus::Available,
         "conf.json: the entry \"services.dependencyStatus\" is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        engine::Services::ResetAll();
        log.sink->Clear();
        engine::Settings::Install(SettingsOf(c.settings));
        auto& check = engine::Services::DependencyCheck();
        std::optional<engine::DependencyStatus> status;
        std::thread::id answeredOn;
        check.CheckAndFixDependencies([&](engine::DependencyStatus s) {
            status = s;
            answeredOn = std::this_thread::get_id();
        });
        // The callback writes both locals from the other thread, so they may be read only after
        // this wait. No drain follows, because the answer does not pass through the hand-off
        // queue.
        static_cast<engine::OfflineDependencyCheck&>(check).WaitIdle();
        EXPECT_EQ(status, c.expected);
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(log.sink->Contains(c.logged ? c.logged : "", engine::LogLevel::Warning),
                  c.logged != nullptr);
    }
}

TEST_F(OfflineServicesTest, ReachabilityIsTheLocalNetworkUntilSetToNone) {
    EXPECT_EQ(engine::Services::Reachability().Current(),
              engine::Reachability::ReachableViaLocalAreaNetwork);
    // The test keeps its own pointer to the object it installs, so it can change the answer later
    // without installing another.
    auto offline =
        std::make_shared<engine::OfflineNetworkReachability>(engine::Reachability::NotReachable);
    engine::Services::SetReachability(offline);
    EXPECT_EQ(engine::Services::Reachability().Current(), engine::Reachability::NotReachable);
    std::thread other([&] { offline->Set(engine::Reachability::ReachableViaCarrierDataNetwork); });
    // Joining puts the change before the read below, which must then see a value set on another
    // thread.
    other.join();
    EXPECT_EQ(engine::Services::Reachability().Current(),
              engine::Reachability::ReachableViaCarrierDataNetwork);
}

TEST_F(OfflineServicesTest, TheOfflineEngineAnalyticsWriteOneDebugLinePerEvent) {
    // The parameters appear in the order given, each as name=value, whether the value is an
    // integer, a floating-point number or a text. An event without parameters keeps its empty
    // brackets.
    engine::Services::EngineAnalytics().CustomEvent(
        "Battle_Result", {{"Score", int64_t{1200}}, {"Rate", 0.5}, {"SongId", std::string("S1")}});
    engine::Services::EngineAnalytics().CustomEvent("Z_S1", {});
    EXPECT_TRUE(
        log.sink->Contains("engine analytics: Battle_Result (Score=1200, Rate=0.5, SongId=S1)",
                           engine::LogLevel::Debug));
    EXPECT_TRUE(log.sink->Contains("engine analytics: Z_S1 ()", engine::LogLevel::Debug));
}

TEST_F(OfflineServicesTest, TheOfflineAttributionWritesEachEventAsOneDebugLine) {
    auto& attribution = engine::Services::Attribution();
    EXPECT_EQ(attribution.ClientName(), "OfflineAttribution");
    // The attribution line differs from the analytics one: the values are texts already and are
    // written as they come, with spaces between them and no brackets. "0.012" is therefore never
    // turned into a number and back.
    attribution.TrackEvent("ad_is_impression", {{"value", "0.012"}, {"currency", "EUR"}});
    attribution.TrackEvent("first_open", {});
    EXPECT_TRUE(log.sink->Contains("attribution: ad_is_impression value=0.012 currency=EUR",
                                   engine::LogLevel::Debug));
    EXPECT_TRUE(log.sink->Contains("attribution: first_open", engine::LogLevel::Debug));
}

}  // namespace
