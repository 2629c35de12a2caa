/*
 * Runs the debug panel's commands and checks what each leaves behind: pending notifications, log
 * lines, a sign-out or a coin balance. The commands are static and reach process-wide services, so
 * the fixture replaces the notifications and the wall clock with controllable ones before a
 * command runs. Notification times follow the manual clock, whereas the delay before the ad result
 * passes with the engine's own steps. The coin test needs a booted game and therefore uses a
 * different fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DebugPanel.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OfflineNetworkReachability.h"
#include "engine/services/Services.h"
#include "game/GameSceneFixture.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/AdFactory.h"
#include "game/services/DebugOptions.h"
#include "support/FakeLocalNotifications.h"
#include "utility/singletons/MainThreadDispatcher.h"

namespace {

using Game::DebugOptions;

// 2026-12-27 12:00:00 UTC.
constexpr int64_t kStartMillis = 1798372800000;

class DebugOptionsTest : public game_test::GameTest {
  protected:
    // Members are initialized before this body runs, so the fake notifications and the clock
    // already exist although they are declared further down.
    DebugOptionsTest() {
        engine::LocalNotifications::Set(notifications);
        engine::WallClock::Set(clock);
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        E().SetActiveScene(E().CreateScene("Debug"));
    }
    ~DebugOptionsTest() override {
        engine::WallClock::Set(nullptr);
        engine::Services::SetReachability(nullptr);
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
    }

    std::shared_ptr<testing_support::FakeLocalNotifications> notifications =
        std::make_shared<testing_support::FakeLocalNotifications>();
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kStartMillis);
};

TEST_F(DebugOptionsTest, TheSevenCommandsAreListedUnderTheirCategories) {
    engine::DebugPanel panel;
    DebugOptions::Register(panel);
    EXPECT_EQ(panel.Categories(),
              (std::vector<std::string>{"CloudSave", "Currency", "Service", "Push", "Ad"}));
    // The names are compared as lists, so their order within a category counts too.
    const std::pair<const char*, std::vector<std::string>> categories[] = {
        {"CloudSave", {"SignOut"}},
        {"Currency", {"CoinZero"}},
        {"Service", {"LogIn"}},
        {"Push", {"TestPush", "TestPush2"}},
        {"Ad", {"ShowRewardedAds", "ShowInterstitial"}},
    };
    for (const auto& [category, names] : categories) EXPECT_EQ(panel.CommandsIn(category), names);
}

TEST_F(DebugOptionsTest, TestPushTwiceThirtySecondsApartLeavesOneDueSixtySecondsAfterTheSecond) {
    // The first push is due at 60 s. The second, sent at 30 s, is due at 90 s and takes the place
    // of the first because both use id 1000.
    DebugOptions::TestPush();
    clock->AdvanceSeconds(30);
    DebugOptions::TestPush();
    ASSERT_EQ(notifications->pending.size(), 1u);
    const auto& push = notifications->pending[0];
    EXPECT_EQ(push.id, 1000);
    EXPECT_EQ(push.dueUnixMillis, kStartMillis + 90 * 1000);
    EXPECT_EQ(push.channel, "ChannelId");

    DebugOptions::TestPush2();
    ASSERT_EQ(notifications->pending.size(), 2u);
    EXPECT_EQ(notifications->pending[1].id, 1001);
    // Sent at 30 s and due at 150 s, so the second command waits 120 s. Its own id keeps it from
    // replacing the first push.
    EXPECT_EQ(notifications->pending[1].dueUnixMillis, kStartMillis + 150 * 1000);
}

TEST_F(DebugOptionsTest, ShowRewardedAdsWithoutNetworkLogsFaildAfterTwoSeconds) {
    engine::Services::SetReachability(
        std::make_shared<engine::OfflineNetworkReachability>(engine::Reachability::NotReachable));
    DebugOptions::ShowRewardedAds();
    // Seven steps reach 1.75 s and the eighth reaches 2 s. A quarter second is exact in binary, so
    // no rounding can shift the moment.
    for (int i = 0; i < 7; ++i) E().Step(0.25f);
    EXPECT_FALSE(log.sink->Contains("[Debug] ShowRewardedAds:"));
    E().Step(0.25f);
    EXPECT_TRUE(log.sink->Contains("[Debug] ShowRewardedAds: Faild", engine::LogLevel::Info));
}

TEST_F(DebugOptionsTest, SignOutGoesThroughTheCloudAccountAndSaysSoWithoutOne) {
    // The first call has to run while CloudSignOut is still unassigned, as it tests the warning;
    // the callback is assigned afterwards.
    DebugOptions::SignOut();
    EXPECT_TRUE(log.sink->Contains("no cloud account", engine::LogLevel::Warning));
    int signedOut = 0;
    DebugOptions::CloudSignOut = [&] { ++signedOut; };
    DebugOptions::SignOut();
    EXPECT_EQ(signedOut, 1);
}

class DebugOptionsGameTest : public game_test::GameSceneTest {};

TEST_F(DebugOptionsGameTest, CoinZeroTakesTheBalanceToZeroAndLeavesZeroAtZero) {
    ASSERT_TRUE(BootToLibrary(false));
    auto* coin =
        app->GetAssetLifeCycle<Game::CurrencySystem>()->GetCurrency(Game::Currency::Type::Coin);
    ASSERT_NE(coin, nullptr);
    // Adding the difference gives 500 whatever the booted game starts with: a balance of 120, for
    // example, gets 380.
    coin->Add(500 - coin->amount);
    ASSERT_EQ(coin->amount, 500);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "from 500" : "from 0");
        DebugOptions::CoinZero();
        EXPECT_EQ(coin->amount, 0);
        // With -1 as the fallback, a key that was not written cannot pass for a stored zero.
        EXPECT_EQ(provider->GetInt("__entity.Currency.__single.amount", -1), 0);
    }
    // The second round takes nothing away from an empty balance, and that must not be reported as
    // an error either.
    EXPECT_TRUE(log.sink->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
