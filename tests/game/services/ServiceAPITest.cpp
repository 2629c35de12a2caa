/*
 * Drives ServiceAPI against scripted services: analytics, dependency check, remote configuration,
 * push messages, attribution, reminders, ads and links. Init starts the dependency check; its
 * answer is taken over on the main thread, and only a good answer leads on to the remote
 * configuration and the push handlers. Attribution, reminders and links do not wait for that
 * answer. The tests set a fake's outcome first, then run these steps by hand and look at what was
 * stored, sent or logged. The last part tests the analytics sinks on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EnumTable.h"
#include "engine/ManualClock.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "engine/UrlOpener.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/Services.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/camera/CameraController.h"
#include "game/currency/Currency.h"
#include "game/player/Player.h"
#include "game/screens/ScreenLinks.h"
#include "game/services/AdFactory.h"
#include "game/services/AdMobManager.h"
#include "game/services/AnalyticsSinks.h"
#include "game/services/ServiceAPI.h"
#include "support/FakeAdSdk.h"
#include "support/FakeAttribution.h"
#include "support/FakeCloudAnalytics.h"
#include "support/FakeDependencyCheck.h"
#include "support/FakeEngineAnalytics.h"
#include "support/FakeLocalNotifications.h"
#include "support/FakePushMessaging.h"
#include "support/FakeRemoteConfig.h"

namespace {

using Game::AnalyticsManager;
using Game::ServiceAPI;
using testing_support::FakeRemoteConfig;

constexpr int64_t kStart = 1'766'700'000'000;  // ms

// The game's outside services replaced by scripted fakes, and an ad SDK that never fills.
class ServiceAPITest : public game_test::GameTest {
  protected:
    ServiceAPITest() {
        using namespace testing_support;
        // The members below are built before this body runs, so the fakes exist here. They are put
        // in place before a test calls Init, which would otherwise meet other services.
        engine::Services::SetCloudAnalytics(cloud);
        engine::Services::SetEngineAnalytics(engineAnalytics);
        engine::Services::SetDependencyCheck(dependencies);
        engine::Services::SetRemoteConfig(remote);
        engine::Services::SetPushMessaging(push);
        engine::Services::SetAttribution(attribution);
        engine::LocalNotifications::Set(notifications);
        engine::WallClock::Set(clock);
        // Hands out the same fake SDK on each call, so loads from several Inits land in one list.
        ServiceAPI::adSdkSource = [this](const Game::AdSettings&) { return ads; };
        E().SetActiveScene(E().CreateScene("Services"));
    }
    // The clock, the settings and the link handler are shared by the whole process, so they are
    // put back for the next test.
    ~ServiceAPITest() override {
        engine::WallClock::Set(nullptr);
        engine::Settings::Reset();
        engine::UrlOpener::Reset();
    }

    // Init, then the dependency check's answer and every step of the remote chain.
    void InitAndSettle() {
        service.Init();
        // The order matters: the answer only queues work for the main thread, RunPending does that
        // work and starts the remote chain, and only then is there a remote step to finish.
        dependencies->Answer();
        engine::MainThreadHandoff::RunPending();
        // Each Finish completes one waiting step, which may start the next; false means that none
        // is left.
        while (remote->Finish()) {
        }
    }
    std::shared_ptr<engine::PreferenceStore> Store() { return engine::PreferenceStore::Default(); }
    std::vector<std::string> Properties() const {
        std::vector<std::string> out;
        // Finding the prefix at position 0 makes this a starts-with test. The prefix has nine
        // characters, so "property Camera_Type=Default" becomes "Camera_Type=Default".
        for (const auto& c : cloud->calls)
            if (c.rfind("property ", 0) == 0) out.push_back(c.substr(9));
        return out;
    }

    ServiceAPI service;
    std::shared_ptr<testing_support::FakeCloudAnalytics> cloud =
        std::make_shared<testing_support::FakeCloudAnalytics>();
    std::shared_ptr<testing_support::FakeEngineAnalytics> engineAnalytics =
        std::make_shared<testing_support::FakeEngineAnalytics>();
    std::shared_ptr<testing_support::FakeDependencyCheck> dependencies =
        std::make_shared<testing_support::FakeDependencyCheck>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<testing_support::FakePushMessaging> push =
        std::make_shared<testing_support::FakePushMessaging>();
    std::shared_ptr<testing_support::FakeAttribution> attribution =
        std::make_shared<testing_support::FakeAttribution>();
    std::shared_ptr<testing_support::FakeLocalNotifications> notifications =
        std::make_shared<testing_support::FakeLocalNotifications>();
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart);
    std::shared_ptr<game_test::FakeAdSdk> ads = std::make_shared<game_test::FakeAdSdk>();
};

TEST_F(ServiceAPITest, AFailedFetchStoresTheSixDefaultsInTheirPlacesAndSetsThreeProperties) {
    // The outcome is set before the chain runs, since the fetch ends with whatever is set at that
    // moment.
    remote->fetchOutcome = engine::TaskOutcome::Failed;
    InitAndSettle();
    // After a failed fetch the chain stops: the defaults set beforehand are what gets stored.
    EXPECT_EQ(remote->calls, (std::vector<std::string>{"defaults", "fetch"}));
    auto store = Store();
    // The fallbacks "unset" and -1 differ from the real defaults, so a key that was never written
    // cannot pass as stored.
    EXPECT_EQ(store->GetString("Camera_Type", "unset"), "Default");
    EXPECT_EQ(store->GetFloat("InterstitialCD", -1.0f), 30.0f);
    EXPECT_EQ(store->GetString("IsInvincibleWhileEasy", "unset"), "true");
    EXPECT_TRUE(Game::Player::GetIsInvincibleWhileEasy());
    // The song badge is read with Stored, unlike the other five values, which are read from the
    // engine's preference store.
    EXPECT_EQ(Stored("PP_SongBadge"), "[]");
    EXPECT_EQ(store->GetInt("PP_AdProvider", -1), 0);
    EXPECT_EQ(store->GetInt("PP_NativeAdOrTVPack", -1), 0);
    // Only these three of the six values are sent on as user properties, with the cooldown written
    // as a whole number.
    EXPECT_EQ(Properties(), (std::vector<std::string>{"Camera_Type=Default", "InterstitialCD=30",
                                                      "IsInvincibleWhileEasy=true"}));
    // "Default" is a stored name and not a camera type of its own; the reader turns it into Fixed.
    EXPECT_EQ(Game::CameraController::GetCameraType(), Game::CameraController::CameraType::Fixed);
    EXPECT_TRUE(ServiceAPI::RemoteConfigSettled());
}

TEST_F(ServiceAPITest, FetchedValuesAreStoredAndTheCooldownPropertyRoundsHalvesToEven) {
    struct Case {
        float cooldown;
        const char* property;
    };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 goes to the nearest,
    // 3. The case -0.4 must give "0" and not "-0".
    const Case cases[] = {{2.5f, "2"}, {3.5f, "4"}, {2.6f, "3"}, {-0.4f, "0"}, {45.0f, "45"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        // The calls pile up over the cases, so the list is emptied or the previous case's
        // properties would be compared again.
        cloud->calls.clear();
        remote->fetchOutcome = engine::TaskOutcome::Succeeded;
        // The values are typed as the game reads them: the flag is the text "false" and not a
        // bool, and the provider is a 32-bit integer.
        remote->remote = {{"Camera_Type", std::string("HugeRotation")},
                          {"InterstitialCD", c.cooldown},
                          {"IsInvincibleWhileEasy", std::string("false")},
                          {"PP_SongBadge", std::string(R"([{"id":"EDM_A_01"}])")},
                          {"PP_AdProvider", int32_t{2}},
                          {"PP_NativeAdOrTVPack", int32_t{1}}};
        InitAndSettle();
        auto store = Store();
        // Rounding applies to the property alone; the store keeps the fetched value, 2.5 for the
        // first case.
        EXPECT_EQ(store->GetFloat("InterstitialCD", -1.0f), c.cooldown);
        EXPECT_EQ(Properties(),
                  (std::vector<std::string>{"Camera_Type=HugeRotation",
                                            std::string("InterstitialCD=") + c.property,
                                            "IsInvincibleWhileEasy=false"}));
        EXPECT_EQ(Game::CameraController::GetCameraType(),
                  Game::CameraController::CameraType::HugeRotation);
        EXPECT_FALSE(Game::Player::GetIsInvincibleWhileEasy());
        EXPECT_EQ(Stored("PP_SongBadge"), R"([{"id":"EDM_A_01"}])");
        EXPECT_EQ(store->GetInt("PP_AdProvider", -1), 2);
        EXPECT_EQ(store->GetInt("PP_NativeAdOrTVPack", -1), 1);
    }
}

TEST_F(ServiceAPITest, AFailedDependencyCheckLogsOneErrorStoresNothingAndIgnoresALaterToken) {
    dependencies->status = engine::DependencyStatus::UnavailableMissing;
    service.Init();
    dependencies->AnswerOnThread();  // as the SDK may: the game takes it on the main thread
    // The answer has arrived on another thread but has not been taken over yet, so nothing may
    // count as settled before RunPending.
    EXPECT_FALSE(ServiceAPI::RemoteConfigSettled());
    engine::MainThreadHandoff::RunPending();
    const auto errors = log.sink->Messages(engine::LogLevel::Error);
    // Exactly one, so a failed check does not bring further errors from the steps that were
    // skipped.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("UnavailableMissing"), std::string::npos) << errors[0];
    EXPECT_TRUE(remote->calls.empty());
    // The token handler is added only after a good check, so the token sent next reaches nobody.
    EXPECT_TRUE(push->tokenHandlers.empty());
    push->SendToken("a-token-that-nobody-hears");
    auto store = Store();
    for (const char* key : {"Camera_Type", "InterstitialCD", "IsInvincibleWhileEasy",
                            "PP_AdProvider", "PP_NativeAdOrTVPack"})
        EXPECT_FALSE(store->HasKey(key)) << key;
    // The badge and the token are kept behind the facade's provider, so they are looked up there
    // and not in the preference store.
    EXPECT_FALSE(provider->HasKey("PP_SongBadge"));
    EXPECT_FALSE(provider->HasKey("FCM_Token"));
    EXPECT_TRUE(Properties().empty());
    // The readers' own defaults.
    EXPECT_EQ(Game::CameraController::GetCameraType(), Game::CameraController::CameraType::Fixed);
    // Settled means that the chain has ended, not that it succeeded; code waiting for it goes on
    // with the defaults.
    EXPECT_TRUE(ServiceAPI::RemoteConfigSettled());
}

TEST_F(ServiceAPITest, ATokenIsStoredThroughTheFacadeAndLoggedShortened) {
    InitAndSettle();
    const std::string token(152, 'k');
    push->SendToken(token);
    EXPECT_EQ(Stored("FCM_Token"), token);
    EXPECT_TRUE(log.sink->Contains("Received Registration Token: " +
                                   engine::IPushMessaging::ShortForm(token)));
    // Goes through the messages of each level, since the full token must not appear in any of
    // them.
    for (const auto& line : log.sink->Messages())
        EXPECT_EQ(line.find(token), std::string::npos) << "the whole token was logged";
    push->SendMessage({"sender-7", {}});
    EXPECT_TRUE(log.sink->Contains("Received a new message from: sender-7"));
}

TEST_F(ServiceAPITest, ADeepLinkWithOnlyACampaignIdSetsOnlyThatProperty) {
    // Installed before Init, which reads the key from the settings when it connects.
    engine::Settings::Install(
        engine::Settings::FromText(
            R"({"attribution": {"apiKey": "ABCDEF0123456789ABCDEF0123456789"}})", "settings.json")
            .value());
    dependencies->status = engine::DependencyStatus::UnavailableOther;  // no remote properties
    service.Init();
    EXPECT_EQ(attribution->connectedWith,
              (std::vector<std::string>{"ABCDEF0123456789ABCDEF0123456789"}));
    // The link carries a campaign and an address. The campaign becomes a property and the address
    // is only logged.
    attribution->deepLink = {{"campaign_id", "summer"}, {"deep_link", "rider://song/EDM_A_01"}};
    attribution->Answer();
    // The whole list is compared, so parts that the link does not carry must not turn up as empty
    // properties.
    EXPECT_EQ(Properties(), (std::vector<std::string>{"attribution_campaignId=summer"}));
    EXPECT_TRUE(log.sink->Contains("Deferred deep link URL: rider://song/EDM_A_01"));
}

TEST_F(ServiceAPITest, TwoInitsWithinADayLeaveOneReminderOfEachCountedFromTheSecond) {
    InitAndSettle();
    // Five hours between the two Inits, so a reminder left from the first would be due five hours
    // too early.
    clock->AdvanceSeconds(5 * 3600);
    ServiceAPI again;  // as after a cloud restore
    again.Init();
    // The second Init starts its own check and remote chain, so the same steps are run again for
    // it.
    dependencies->Answer();
    engine::MainThreadHandoff::RunPending();
    while (remote->Finish()) {
    }
    // The braces make the product 64-bit; times in milliseconds since 1970 do not fit in 32 bits.
    const int64_t second = kStart + int64_t{5} * 3600 * 1000;
    // Two and not four: a reminder from the second Init takes the place of the one with the same
    // id from the first.
    ASSERT_EQ(notifications->pending.size(), 2u);
    EXPECT_EQ(notifications->pending[0].id, ServiceAPI::notificationSecondDayId);
    EXPECT_EQ(notifications->pending[0].dueUnixMillis, second + int64_t{24} * 3600 * 1000);
    EXPECT_EQ(notifications->pending[1].id, ServiceAPI::notificationSevenDayId);
    // 144 hours are six days, which is the seventh day when the day of Init counts as the first.
    EXPECT_EQ(notifications->pending[1].dueUnixMillis, second + int64_t{144} * 3600 * 1000);
    EXPECT_EQ(notifications->pending[0].channel, "ChannelId");
    ASSERT_FALSE(notifications->channels.empty());
    EXPECT_EQ(notifications->channels.back().name, "Default Game Channel");
    // Each event reaches each service once; the token handler was added once.
    AnalyticsManager::LogCustomEvent("Battle_Start", {});
    // Had the second Init installed the sinks once more, the event would be counted twice here.
    EXPECT_EQ(std::count(cloud->calls.begin(), cloud->calls.end(), "event Battle_Start"), 1);
    EXPECT_EQ(engineAnalytics->events.size(), 1u);
    EXPECT_EQ(push->tokenHandlers.size(), 1u);
    EXPECT_EQ(push->messageHandlers.size(), 1u);
}

TEST_F(ServiceAPITest, RefusedNotificationsCostOnlyTheReminders) {
    // Creating the channel and scheduling fail separately, and both are made to fail, so neither
    // may break off Init.
    notifications->channelsFail = true;
    notifications->schedulesFail = true;
    InitAndSettle();
    EXPECT_TRUE(notifications->pending.empty());
    // Shows that the remote chain still ran to its end after the refusals.
    EXPECT_TRUE(ServiceAPI::RemoteConfigSettled());
}

TEST_F(ServiceAPITest, TheAdsGetTheirProviderPolicyAndPreloadsAndASecondInitKeepsTheProvider) {
    InitAndSettle();
    Game::AdFactory* facade = Game::AdFactory::Instance();
    ASSERT_TRUE(facade->CheckInit());
    // Kept as a plain pointer, only to compare identity after the second Init.
    auto* first = facade->mainAdManager();
    // dynamic_cast gives null for any other provider type, so this checks the class really in use.
    EXPECT_NE(dynamic_cast<Game::AdMobManager*>(first), nullptr);
    EXPECT_EQ(facade->fallbackHandle, Game::Ads::FallbackHandle::AlwaysFallbackIfPossiable);
    // The rewarded and the interstitial preload, each of its default unit.
    std::vector<engine::AdSdkFormat> formats;
    // Only the formats are collected and then searched, so the order of the preloads is left open.
    for (const auto& l : ads->loads) formats.push_back(l.format);
    EXPECT_NE(std::find(formats.begin(), formats.end(), engine::AdSdkFormat::Rewarded),
              formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), engine::AdSdkFormat::Interstitial),
              formats.end());
    ServiceAPI again;
    again.Init();
    // The same pointer means that the second Init left the running provider in place, along with
    // the ads it has already asked for.
    EXPECT_EQ(facade->mainAdManager(), first);
}

TEST_F(ServiceAPITest, TheLinksOpenTheirSettingsAddressesAndNothingElse) {
    // The text itself contains a closing bracket followed by a quote, in alert(1)", which would
    // end a plain raw string; the extra x in the delimiter prevents that.
    engine::Settings::Install(engine::Settings::FromText(
                                  R"x({"links": {"discord": "https://chat.example/rider",
                                                "googleForm": "javascript:alert(1)"}})x",
                                  "settings.json")
                                  .value());
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them, so the check below sees exactly what would
    // have been opened.
    engine::UrlOpener::SetHandler([&](const std::string& url) { opened.push_back(url); });
    service.Init();
    Game::ScreenLinks::OpenDiscord();     // the screens' buttons lead here now
    Game::ScreenLinks::OpenGoogleForm();  // not a web address
    ServiceAPI::OpenFacebook();           // not set
    // One of three: the address that is not a web address and the missing one stop before the
    // handler, each with its own warning.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://chat.example/rider"}));
    EXPECT_TRUE(
        log.sink->Contains("\"links.googleForm\" is not a web address", engine::LogLevel::Warning));
    EXPECT_TRUE(log.sink->Contains("No address is set for the link \"links.facebook\"",
                                   engine::LogLevel::Warning));
}

// ---- the analytics sinks ----

TEST_F(ServiceAPITest, ParametersAreConvertedByTypeInTheirOrder) {
    enum class Absent {};
    // Holds one value for each kind of std::any content that the conversion must tell apart,
    // including a char pointer beside a std::string and an any with nothing in it. 5'000'000'000
    // does not fit in 32 bits, so a narrowed integer would show.
    const AnalyticsManager::Parameters given = {
        {"f", 0.1f},
        {"d", 2.25},
        {"i", int32_t{-7}},
        {"l", int64_t{5'000'000'000}},
        {"on", true},
        {"off", false},
        {"enum", Game::Currency::Type::Coin},
        {"text", std::string("Song_01")},
        {"literal", "a literal"},
        {"absent", std::any()},
    };
    // 0.1f must arrive as the double 0.1. Simply widening it would give about 0.1000000015 and
    // fail the comparison. Integers become 64-bit, flags and enums become text, and an empty any
    // becomes an empty string.
    const engine::AnalyticsParameters expected = {
        {"f", 0.1},
        {"d", 2.25},
        {"i", int64_t{-7}},
        {"l", int64_t{5'000'000'000}},
        {"on", std::string("true")},
        {"off", std::string("false")},
        {"enum", std::string("Coin")},
        {"text", std::string("Song_01")},
        {"literal", std::string("a literal")},
        {"absent", std::string()},
    };
    EXPECT_EQ(Game::AnalyticsSinks::ToServiceParameters(given), expected);
    // Installed directly, without Init, so the events below depend on the sinks alone. The same
    // parameters must come out of the conversion and arrive at both services.
    Game::AnalyticsSinks::Install();
    AnalyticsManager::LogCustomEvent("Mixed", given);
    ASSERT_EQ(cloud->parameters.size(), 1u);
    EXPECT_EQ(cloud->parameters[0], expected);
    ASSERT_EQ(engineAnalytics->events.size(), 1u);
    EXPECT_EQ(engineAnalytics->events[0].parameters, expected);
    AnalyticsManager::LogCustomEvent("Bare", {});
    // An event without parameters still reaches the service, with an empty list and not the
    // previous event's values.
    EXPECT_TRUE(cloud->parameters.back().empty());
}

TEST_F(ServiceAPITest, AThrowingServiceIsLoggedAndStopsNeitherTheOtherNorTheCaller) {
    Game::AnalyticsSinks::Install();
    // One service throws while the other works, then the roles are swapped, so each is shown not
    // to hold back the other.
    cloud->throws = true;
    EXPECT_NO_THROW(AnalyticsManager::LogCustomEvent("Battle_Start", {}));
    EXPECT_EQ(engineAnalytics->events.size(), 1u) << "the engine's analytics still had it";
    EXPECT_TRUE(
        log.sink->Contains("Cloud analytics: analytics unavailable", engine::LogLevel::Error));
    // User properties and the tutorial events go to the throwing service as well, so each of these
    // entry points has to catch on its own.
    EXPECT_NO_THROW(AnalyticsManager::LogUserProperties("Camera_Type", "Fixed"));
    EXPECT_NO_THROW(AnalyticsManager::LogTutorialStart());
    EXPECT_NO_THROW(AnalyticsManager::LogTutorialComplete());
    cloud->throws = false;
    engineAnalytics->throws = true;
    EXPECT_NO_THROW(AnalyticsManager::LogCustomEvent("Battle_End", {}));
    // The calls that threw left no entry, so the list holds only the event sent after the cloud
    // service worked again.
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"event Battle_End"}));
    EXPECT_TRUE(log.sink->Contains("Engine analytics: engine analytics unavailable",
                                   engine::LogLevel::Error));
    // The same tutorial calls as above, now with a working cloud service, show that they do arrive
    // and were not merely swallowed.
    AnalyticsManager::LogTutorialStart();
    AnalyticsManager::LogTutorialComplete();
    EXPECT_EQ(cloud->calls.back(), "tutorial complete");
}

}  // namespace
