/*
 * Drives the static VIPManager facade against a hand-set wall clock, a recording notification
 * service and captured analytics events. The facade's state is global, so the fixture installs its
 * fakes before a test and takes them down after it. Time moves only through At, which sets the
 * clock and then resets the global timer. The tests follow a coin double from claim through stored
 * stamps, log entry and reminder to its expiry, and check which values go straight to the platform
 * store and which go through the snapshot provider.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ManualClock.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/services/VIPManager.h"
#include "support/FakeLocalNotifications.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/singletons/Yielders.h"

namespace {

using Game::AdFactory;
using Game::VIPManager;

class VIPManagerTest : public game_test::GameTest {
  protected:
    // Member initialisers run before this body, so `clock` already exists when it is installed.
    // The timer reset comes second, so that the time stamp is taken from this clock.
    VIPManagerTest() {
        // 2023-11-14 22:13:20 UTC: the time-stamp clock (UTC+8) reads 1700000000 + 28800.
        engine::WallClock::Set(clock);
        QuillbeamGames::GlobalTimer::ResetForTests();
    }
    // The analytics handler captures `this`, and a test may subscribe a lambda that refers to its
    // own locals. Both hang on static objects that outlive the test, so they are dropped here,
    // before the members are destroyed.
    ~VIPManagerTest() override {
        QuillbeamGames::GlobalTimer::ResetForTests();
        engine::LocalNotifications::Reset();
        Game::AnalyticsManager::Reset();
        VIPManager::OnDoAdLimitDouble.Clear();
    }

    // Moves the wall clock to `seconds` after the test's start and has the time stamp read it.
    void At(int64_t seconds) {
        clock->Set(1700000000000LL + seconds * 1000);
        // Without this reset the time stamp could go on counting from the earlier clock reading.
        QuillbeamGames::GlobalTimer::ResetForTests();
    }
    // The "Ads_Type" of every "Soda_Rush" logged.
    std::vector<std::string> SodaRushTypes() const {
        std::vector<std::string> out;
        for (const auto& [name, params] : events) {
            if (name != "Soda_Rush") continue;
            for (const auto& [key, value] : params)
                if (key == "Ads_Type") out.push_back(std::any_cast<std::string>(value));
        }
        return out;
    }
    void SetUp() override {
        Game::AnalyticsManager::LogCustomEventImpl =
            [this](const std::string& name, const Game::AnalyticsManager::Parameters& p) {
                events.emplace_back(name, p);
            };
        engine::LocalNotifications::Set(notifications);
    }

    // The time-stamp clock (UTC+8) at the test's start.
    static constexpr int32_t t = 1700000000 + 28800;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(1700000000000LL);
    std::shared_ptr<testing_support::FakeLocalNotifications> notifications =
        std::make_shared<testing_support::FakeLocalNotifications>();
    std::vector<std::pair<std::string, Game::AnalyticsManager::Parameters>> events;
};

// A notification service that throws from every call.
class ThrowingNotifications : public testing_support::FakeLocalNotifications {
  public:
    // A claim cancels the old reminder before it schedules the new one, so throwing here stops it
    // at its first notification call.
    void Cancel(int64_t) override { throw std::runtime_error("no notification service"); }
};

TEST_F(VIPManagerTest, ARewardStepLogsShowAdsAndAnswersSuccessAtOnce) {
    std::vector<AdFactory::RewardResult> answers;
    VIPManager::TryShowRewardedAds([&](AdFactory::RewardResult r) { answers.push_back(r); }, "",
                                   "Reward_Revive");
    // The answer is compared with no engine step in between, so the callback must run inside the
    // call itself.
    EXPECT_EQ(answers, std::vector<AdFactory::RewardResult>{AdFactory::RewardResult::Success});
    EXPECT_TRUE(log.sink->Contains("ShowAds"));
    // No callback: still no ad and nothing to answer.
    VIPManager::TryShowRewardedAds(nullptr, "", "Reward_Result_Double");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(VIPManagerTest, TheRunAndPassCountersGrowThroughTheFacade) {
    EXPECT_EQ(VIPManager::PlayGameTime(), 0);
    EXPECT_EQ(VIPManager::PassSongTime(), 0);
    VIPManager::AddPlaySongTime();
    VIPManager::AddPlaySongTime();
    VIPManager::AddPassSongTime();
    EXPECT_EQ(VIPManager::PlayGameTime(), 2);
    EXPECT_EQ(VIPManager::PassSongTime(), 1);
    // The default of -1 tells a missing key apart from a stored count.
    EXPECT_EQ(provider->GetInt("PlayGameTime", -1), 2);
    EXPECT_EQ(provider->GetInt("PassSongTime", -1), 1);
}

TEST_F(VIPManagerTest, TheRatingIsAllowedFromTheSecondPassedSongUntilItWasShown) {
    VIPManager::AddPassSongTime();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
    VIPManager::AddPassSongTime();
    EXPECT_TRUE(VIPManager::AllowToShowRate());
    VIPManager::SetRateShowed();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
    EXPECT_EQ(provider->GetInt("showrate", 0), 1);
    // A third pass keeps the count above the threshold of two, which shows that the stored flag
    // closes the prompt and not the count.
    VIPManager::AddPassSongTime();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
}

TEST_F(VIPManagerTest, TheCoinDoubleRunsStrictlyBeforeItsStoredEndStamp) {
    // A fresh install has never run one.
    EXPECT_EQ(VIPManager::NextDoubleRewardEffectTime(), -999);
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
    struct Case {
        int32_t end;
        bool running;
    };
    const int32_t now = 1700000000 + 28800;
    // The cases sit on both sides of the edge: an end one second ahead still runs, an end equal to
    // now does not. The last one leaves now - 1 in the store for the check after the loop.
    for (const Case& c :
         {Case{now + 600, true}, Case{now + 1, true}, Case{now, false}, Case{now - 1, false}}) {
        VIPManager::NextDoubleRewardEffectTime(c.end);
        EXPECT_EQ(VIPManager::IsCoinRequireDouble(), c.running) << c.end - now;
    }
    // Straight in the platform store, outside the facade and its snapshot.
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("LastAdTimeStamp", 0), now - 1);
    EXPECT_FALSE(provider->HasKey("LastAdTimeStamp"));
}

TEST_F(VIPManagerTest, AFreeDoubleStoresBothStampsLogsFreeOnceAndLeavesOneReminder) {
    int raised = 0;
    VIPManager::OnDoAdLimitDouble.Add([&] { ++raised; });
    VIPManager::StartFreeDouble({});
    // Both stamps count from the claim on the UTC+8 clock: 1700028800 + 600 = 1700029400 ends the
    // double, and 1700028800 + 28800 = 1700057600 is the next free claim.
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("LastAdTimeStamp", 0), t + 600);
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("NextFreeDoubleTimeStamp", 0), t + 28800);
    EXPECT_FALSE(provider->HasKey("NextFreeDoubleTimeStamp"));
    EXPECT_EQ(SodaRushTypes(), std::vector<std::string>{"free"});
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(notifications->pending.size(), 1u);
    const auto& n = notifications->pending.front();
    EXPECT_EQ(n.id, 1547486);
    EXPECT_EQ(n.channel, "ChannelId");
    // The date-time of t + 28800 on the UTC+8 clock is eight hours after the claim.
    EXPECT_EQ(VIPManager::NextAvailableDateTime().UnixSeconds(), t + 28800);
    // The reminder is due in true UTC milliseconds, so the 28800 s zone offset carried by the
    // stamp must be taken off again: 1700057600 - 28800 = 1700028800 s.
    EXPECT_EQ(n.dueUnixMillis, 1700000000000LL + 28800 * 1000LL);
    // A second claim replaces the reminder: still exactly one.
    At(100);
    VIPManager::StartFreeDouble({});
    // The cancel comes first even on the first claim, when nothing is pending. The fixed id is
    // what lets the second claim find and replace the first reminder.
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"cancel 1547486", "schedule 1547486", "cancel 1547486",
                                        "schedule 1547486"}));
    ASSERT_EQ(notifications->pending.size(), 1u);
    // Claimed at second 100, the new reminder is due at 100 + 28800 = 28900 s after the start.
    EXPECT_EQ(notifications->pending.front().dueUnixMillis, 1700000000000LL + 28900 * 1000LL);
    EXPECT_TRUE(VIPManager::IsFreeCoinDoubleAvailable());
}

TEST_F(VIPManagerTest, ACoinDoubleRunsSixHundredSecondsAndARestartCountsFromNow) {
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
    // The flag selects the logged type here: true gives "ad", while a free claim logs "free".
    VIPManager::DoAdLimitDouble({}, true);
    EXPECT_EQ(SodaRushTypes(), std::vector<std::string>{"ad"});
    struct Case {
        int64_t at;
        bool running;
    };
    // The end stamp is t + 600, so second 599 is the last one that runs.
    for (const Case& c : {Case{0, true}, Case{599, true}, Case{600, false}}) {
        At(c.at);
        EXPECT_EQ(VIPManager::IsCoinRequireDouble(), c.running) << c.at;
    }
    // Restarted half-way: 600 s from the restart, not the rest added.
    At(300);
    VIPManager::DoAdLimitDouble({}, false);
    // 300 + 600 = 900. Adding the 300 s that were left would have given t + 1200.
    EXPECT_EQ(VIPManager::NextDoubleRewardEffectTime(), t + 900);
    At(899);
    EXPECT_TRUE(VIPManager::IsCoinRequireDouble());
    At(900);
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
}

TEST_F(VIPManagerTest, AFailingNotificationServiceLeavesTheDoubleStarted) {
    struct Case {
        const char* name;
        std::shared_ptr<testing_support::FakeLocalNotifications> service;
    };
    auto refusing = std::make_shared<testing_support::FakeLocalNotifications>();
    // This service reports failure from scheduling, while the other one throws, so both ways of
    // failing are covered.
    refusing->schedulesFail = true;
    for (const Case& c :
         {Case{"refuses", refusing}, Case{"throws", std::make_shared<ThrowingNotifications>()}}) {
        SCOPED_TRACE(c.name);
        // The stamp from the previous case would still be running, so it is removed to make each
        // case start its own double.
        engine::PreferenceStore::Default()->DeleteKey("LastAdTimeStamp");
        engine::LocalNotifications::Set(c.service);
        // The reminder is optional: its failure must not reach the caller or undo the stamps.
        EXPECT_NO_THROW(VIPManager::StartFreeDouble({}));
        EXPECT_TRUE(VIPManager::IsCoinRequireDouble());
        EXPECT_EQ(VIPManager::NextAvailableFreeDoubleTime(), t + 28800);
        EXPECT_TRUE(c.service->pending.empty());
    }
}

TEST_F(VIPManagerTest, TheRewardStepAnswersSuccessWithNoProviderAndShowsNoAd) {
    int beforeShow = 0;
    auto token = AdFactory::OnBeforeAdShow.Add([&] { ++beforeShow; });
    std::vector<AdFactory::RewardResult> answers;
    VIPManager::TryShowRewardedAds([&](AdFactory::RewardResult r) { answers.push_back(r); }, "",
                                   "Limit_Double_Coin");
    // The handler refers to a local counter and the event is static, so it must be removed before
    // the test returns.
    AdFactory::OnBeforeAdShow.Remove(token);
    EXPECT_EQ(answers, std::vector<AdFactory::RewardResult>{AdFactory::RewardResult::Success});
    EXPECT_EQ(beforeShow, 0);
}

TEST_F(VIPManagerTest, TheInterstitialStepIsTheSharedEndOfFrameWaitAndItsCoolDownIsStoredPlain) {
    auto wait = VIPManager::TryShowInterstitialAds();
    ASSERT_NE(wait, nullptr);
    // Pointer equality: the step hands out the shared yielder and does not build one of its own.
    EXPECT_EQ(wait, QuillbeamGames::Yielders::EndOfFrame());
    VIPManager::SetInterstitialCD(2.5f);
    EXPECT_FLOAT_EQ(engine::PreferenceStore::Default()->GetFloat("InterstitialCD", 0), 2.5f);
    // The cool-down bypasses the snapshot provider, so a reader has to ask the platform store for
    // it.
    EXPECT_FALSE(provider->HasKey("InterstitialCD"));
}

}  // namespace
