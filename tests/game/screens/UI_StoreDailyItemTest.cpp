#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/services/ILocalNotifications.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/screens/UI_Notify.h"
#include "game/services/VIPManager.h"

namespace game_test {
namespace {

using Game::AdFactory;
using Game::UI_StoreDailyItem;
using Game::VIPManager;

// 2024-01-01 00:00:00 UTC is 08:00:00 on the UTC+8 clock that the stamps count.
constexpr int32_t kStartStamp = 1704067200 + 8 * 3600;
constexpr int64_t kHour = 3600, kDay = 24 * kHour;

using DailyGiftTest = StoreTest;

TEST_F(DailyGiftTest, AGiftNeverClaimedIsClaimableAndShowsItsDotAndTheStoresDot) {
    for (const char* id : {"Small", "Medium", "Large"}) {
        SCOPED_TRACE(id);
        auto* item = Item(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->lastOpenedTimestamp, 0);
        EXPECT_TRUE(item->CheckIsAvailable());
        EXPECT_TRUE(Shown(id, "Dot"));
        EXPECT_FALSE(Shown(id, "DisableCover"));
        // The item's own dot of kind Store_Daily_Item reads the same.
        auto* dot = item->gameObject()->GetComponent<Game::UI_NotifyVisuals>();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->notifyType, Game::UI_Notify::NotifyType::Store_Daily_Item);
        EXPECT_TRUE(dot->CheckNotify(dot->notifyType));
    }
    EXPECT_EQ(ui.LabelText(kStore, kStore, GiftPath("Small", "Amount")), "<sprite=0> 25");
    EXPECT_EQ(ui.LabelText(kStore, kStore, GiftPath("Large", "Amount")), "<sprite=0> 100");
    EXPECT_TRUE(store->GetIsNeedNotify());
    EXPECT_TRUE(StoreDotShown());
    // The store is found as the page's one element at every question, without a word.
    Game::UI_Notify::Refresh();
    EXPECT_EQ(Game::UI_StoreScrollView::Instance(), store);
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(DailyGiftTest, AClaimOf25PaysSavesTheStampFlies13CoinsAndSchedulesTheReminderADayAhead) {
    std::vector<Game::UI_GetReward::PrizeData> shown;
    const auto token = Game::UI_GetReward::OnPrizeShow().Add(
        [&](const Game::UI_GetReward::PrizeData& p) { shown.push_back(p); });
    At(kStart + 10 * kHour);
    ASSERT_TRUE(TapGift("Small"));
    EXPECT_EQ(Coins(), 54 + 25);
    auto* item = Item("Small");
    EXPECT_EQ(item->lastOpenedTimestamp, kStartStamp + 10 * kHour);
    // Saved under the mapper's key of the entity "DailyItemSmall".
    EXPECT_EQ(provider->GetInt("__entity.UI_StoreDailyItem.DailyItemSmall.lastOpenedTimestamp", 0),
              kStartStamp + 10 * kHour);
    EXPECT_FALSE(item->CheckIsAvailable());
    EXPECT_FALSE(Shown("Small", "Dot"));
    EXPECT_TRUE(Shown("Small", "DisableCover"));

    // The overlay shows the coins; the flyers leave when it completes.
    EXPECT_EQ(Flying(), 0);
    ASSERT_TRUE(ContinueReward());
    Game::UI_GetReward::OnPrizeShow().Remove(token);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].DisplayText, "Coins x 25");
    EXPECT_EQ(shown[0].rewardType, Game::UI_GetReward::RewardType::Other);
    EXPECT_EQ(shown[0].titleText, "NewItemUnlock");
    EXPECT_FALSE(shown[0].iconSprite.empty());
    EXPECT_EQ(Flying(), 13);

    // One reminder, due 24 hours after the claim, on the game's channel.
    ASSERT_EQ(notifications->pending.size(), 1u);
    const auto& n = notifications->pending[0];
    EXPECT_EQ(n.id, 77777);
    EXPECT_EQ(n.dueUnixMillis, (kStart + 34 * kHour) * 1000);
    EXPECT_EQ(n.channel, "ChannelId");
    EXPECT_EQ(n.title, "Free gift");
    EXPECT_EQ(n.text, "Your free gift is ready: come and claim it!");
    EXPECT_EQ(notifications->calls, (std::vector<std::string>{"cancel 77777", "schedule 77777"}));
    ASSERT_EQ(notifications->channels.size(), 1u);
    EXPECT_EQ(notifications->channels[0].name, "Default Game Channel");
    EXPECT_EQ(notifications->channels[0].description, "Generic notifications");
}

TEST_F(DailyGiftTest, TheStoresDotStaysWhileAnyGiftIsClaimableAndGoesWithTheLast) {
    for (const char* id : {"Small", "Medium", "Large"}) {
        EXPECT_TRUE(StoreDotShown()) << "before " << id;
        ASSERT_TRUE(TapGift(id));
        ASSERT_TRUE(ContinueReward());
    }
    EXPECT_EQ(Coins(), 54 + 25 + 50 + 100);
    EXPECT_FALSE(store->GetIsNeedNotify());
    EXPECT_FALSE(StoreDotShown());
    // Each gift keeps its own reminder.
    std::vector<int64_t> ids;
    for (const auto& n : notifications->pending) ids.push_back(n.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{77777, 77778, 77779}));
    // The next day brings the dot back.
    At(kStart + kDay);
    Game::UI_Notify::Refresh();
    EXPECT_TRUE(StoreDotShown());
}

// A claim at a local time and a later moment in the same zone: the gift is claimable again only
// once the local date has moved on, in any zone. (Before, the claim's date was read on the
// UTC+8 clock: west of it a claim after 16:00 UTC was claimable again at once, east of it a
// claim after local midnight before 00:00 on the UTC+8 clock likewise.)
TEST_F(DailyGiftTest, AClaimedGiftIsClaimableAgainOnceTheLocalDateMovesOnInAnyZone) {
    struct Case {
        const char* what;
        int32_t zone;      // seconds east of UTC
        int64_t claimUtc;  // seconds from the start (2024-01-01 00:00 UTC)
        int64_t laterUtc;
        bool claimable;
    };
    constexpr int32_t kPlus8 = 8 * 3600, kMinus5 = -5 * 3600, kPlus9 = 9 * 3600;
    const Case cases[] = {
        // UTC+8: claimed at 10:00 local on 1 January (02:00 UTC).
        {"+8, 23:59:59 the same day", kPlus8, 2 * kHour, 16 * kHour - 1, false},
        {"+8, midnight the next day", kPlus8, 2 * kHour, 16 * kHour, true},
        {"+8, the same time the next month", kPlus8, 2 * kHour, 31 * kDay + 2 * kHour, true},
        // UTC-5: claimed at 12:00 local on 1 January (17:00 UTC, 2 January on the UTC+8 clock).
        {"-5, three hours later", kMinus5, 17 * kHour, 20 * kHour, false},
        {"-5, 23:59:59 the same day", kMinus5, 17 * kHour, 29 * kHour - 1, false},
        {"-5, midnight the next day", kMinus5, 17 * kHour, 29 * kHour, true},
        // UTC+9: claimed at 00:30 local on 2 January (15:30 UTC, still 1 January on UTC+8).
        {"+9, fifteen minutes later", kPlus9, 15 * kHour + 1800, 15 * kHour + 2700, false},
        {"+9, midnight of 3 January", kPlus9, 15 * kHour + 1800, 39 * kHour, true},
        // UTC+0: the same day of the next month, and the same time the next day.
        {"+0, a month later", 0, 12 * kHour, 31 * kDay + 12 * kHour, true},
        {"+0, a day later", 0, 12 * kHour, kDay + 12 * kHour, true},
        {"+0, an hour later", 0, 12 * kHour, 13 * kHour, false},
    };
    auto* item = Item("Small");
    ASSERT_NE(item, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        item->lastOpenedTimestamp = 0;
        At(kStart + c.claimUtc, c.zone);
        ASSERT_TRUE(item->CheckIsAvailable());
        const int before = Coins();
        item->OnPurchase();
        ASSERT_EQ(Coins(), before + 25);
        Game::UI_GetReward::Close();
        Settle(0.6f);
        At(kStart + c.laterUtc, c.zone);
        EXPECT_EQ(item->CheckIsAvailable(), c.claimable);
        item->RefreshView();
        EXPECT_EQ(Shown("Small", "Dot"), c.claimable);
        EXPECT_EQ(Shown("Small", "DisableCover"), !c.claimable);
        // A press pays only when claimable.
        const int now = Coins();
        item->OnPurchase();
        EXPECT_EQ(Coins(), now + (c.claimable ? 25 : 0));
        Game::UI_GetReward::Close();
        Settle(0.6f);
    }
}

TEST_F(DailyGiftTest, TwoQuickPressesPayOnce) {
    // Granted at once: the second press finds the gift claimed.
    auto* small = Item("Small");
    small->OnPurchase();
    small->OnPurchase();
    EXPECT_EQ(Coins(), 54 + 25);
    Game::UI_GetReward::Close();
    Settle(0.6f);

    // Through the reward offers, answered later: the second press finds the claim under way.
    std::vector<VIPManager::RewardCallback> asked;
    std::vector<std::string> tags;
    VIPManager::InstallRewardRequest(
        [&](VIPManager::RewardCallback done, const std::string& placement, const std::string& tag) {
            EXPECT_EQ(placement, "");
            tags.push_back(tag);
            asked.push_back(std::move(done));
        });
    auto* medium = Item("Medium");
    ASSERT_TRUE(TapGift("Medium"));
    ASSERT_TRUE(TapGift("Medium"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(tags, std::vector<std::string>{"DailyItemMedium"});
    EXPECT_TRUE(medium->isRewarding);
    EXPECT_EQ(Coins(), 54 + 25);
    asked[0](AdFactory::RewardResult::Success);
    EXPECT_EQ(Coins(), 54 + 25 + 50);
    EXPECT_FALSE(medium->isRewarding);
    medium->OnPurchase();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Coins(), 54 + 25 + 50);
}

// Without the reward nothing is paid or stamped, and the gift can be tried again (the claim is
// no longer held as under way for the rest of the session).
TEST_F(DailyGiftTest, ARewardStepThatEndsWithoutSuccessPaysNothingAndLeavesTheGiftClaimable) {
    auto* medium = Item("Medium");
    for (auto result : {AdFactory::RewardResult::Declined, AdFactory::RewardResult::Faild,
                        AdFactory::RewardResult::Error}) {
        SCOPED_TRACE(static_cast<int>(result));
        VIPManager::InstallRewardRequest([result](VIPManager::RewardCallback done,
                                                  const std::string&,
                                                  const std::string&) { done(result); });
        ASSERT_TRUE(TapGift("Medium"));
        EXPECT_EQ(Coins(), 54);
        EXPECT_EQ(medium->lastOpenedTimestamp, 0);
        EXPECT_FALSE(medium->isRewarding);
        EXPECT_TRUE(medium->CheckIsAvailable());
        EXPECT_TRUE(Shown("Medium", "Dot"));
        EXPECT_FALSE(Live("GetReward"));
        EXPECT_TRUE(notifications->pending.empty());
    }
    VIPManager::InstallRewardRequest(nullptr);
    ASSERT_TRUE(TapGift("Medium"));
    EXPECT_EQ(Coins(), 54 + 50);
}

// Notifications that throw at set-up and at scheduling.
class ThrowingNotifications : public engine::ILocalNotifications {
  public:
    engine::Result<void> RegisterChannel(const engine::NotificationChannel&) override {
        throw std::runtime_error("no channel");
    }
    engine::Result<void> Schedule(const engine::LocalNotification&) override {
        throw std::runtime_error("no schedule");
    }
    void Cancel(int64_t) override { throw std::runtime_error("no cancel"); }
    std::vector<engine::LocalNotification> Pending() const override { return {}; }
};

TEST_F(DailyGiftTest, ANotificationServiceThatFailsNeverStopsAClaim) {
    notifications->channelsFail = true;
    notifications->schedulesFail = true;
    ASSERT_TRUE(TapGift("Small"));
    EXPECT_EQ(Coins(), 54 + 25);
    EXPECT_TRUE(notifications->pending.empty());
    ASSERT_TRUE(ContinueReward());
    EXPECT_EQ(Flying(), 13);

    engine::LocalNotifications::Set(std::make_shared<ThrowingNotifications>());
    ASSERT_TRUE(TapGift("Large"));
    EXPECT_EQ(Coins(), 54 + 25 + 100);
    EXPECT_EQ(Item("Large")->lastOpenedTimestamp, kStartStamp);
    ASSERT_TRUE(ContinueReward());
}

// The claim stamp outlives the page: a store made anew (a later launch) reads it when it wakes,
// and so does a gift asked before it ever woke.
TEST_F(DailyGiftTest, TheStoredStampIsReadBackByAGiftMadeLater) {
    At(kStart + 5 * kHour);
    ASSERT_TRUE(TapGift("Large"));
    Game::UI_StoreDailyItem later;
    later.id = "Large";
    EXPECT_FALSE(later.CheckIsAvailable());
    EXPECT_EQ(later.lastOpenedTimestamp, kStartStamp + 5 * kHour);
    Game::UI_StoreDailyItem other;
    other.id = "Small";
    EXPECT_TRUE(other.CheckIsAvailable());
    EXPECT_EQ(EntityToPrefs::PrefsMapper::GetEntityId(later), "DailyItemLarge");
}

}  // namespace
}  // namespace game_test
