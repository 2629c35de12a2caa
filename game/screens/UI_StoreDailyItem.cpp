/*
 * The stamp of the last claim decides everything here: availability, cover and dot are worked out
 * from it at each refresh. A press enters OnPurchase, which locks the item and reaches Reward
 * either directly or through a rewarded ad. Reward stamps and saves the claim before adding the
 * coins, then opens the reward overlay and moves the reminder. Finding the parts and loading the
 * stamp each happen once, on first need, so the item can answer before it wakes.
 */
#include "game/screens/UI_StoreDailyItem.h"

#include <cmath>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/services/LocalNotifications.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/currency/Currency.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_Notify.h"
#include "game/services/ServiceAPI.h"
#include "game/services/VIPManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/Utility.h"

namespace Game {

using QuillbeamGames::Utility;

namespace {

// Midnight of the local calendar day of `unixSeconds`, in the device's zone now.
engine::DateTime LocalDate(int64_t unixSeconds) {
    // The offset is added before the time of day is cut off, so the day turns at local midnight.
    // For example 82800 (23:00 UTC) with an offset of 7200 gives 90000, which is 01:00 of the next
    // day.
    const int64_t offset = engine::WallClock::Current().LocalOffsetSeconds();
    return engine::DateTime::FromUnixSeconds(unixSeconds + offset).Date();
}

}  // namespace

void UI_StoreDailyItem::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    LoadSaved();
    if (auto* b = button.Get()) {
        // The listener holds a handle instead of `this`, so a click that outlives the item does
        // nothing.
        engine::Handle<UI_StoreDailyItem> self(this);
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnPurchase();
        });
    }
}

void UI_StoreDailyItem::FindParts() {
    if (m_partsFound) return;
    m_partsFound = true;
    auto* root = gameObject();
    FindPart(root, "Button", button);
    FindPart(root, "DisableCover", disableCover);
    FindPart(root, "Dot", notifyDot);
    FindPart(root, "Amount", rewardAmountText);
}

// Reads the stored stamp once. The entity's key is built from `id`, so `id` must be set before the
// first call; later calls keep the stamp in memory.
void UI_StoreDailyItem::LoadSaved() {
    if (m_loaded) return;
    m_loaded = true;
    if (id.empty())
        engine::Log::Warning("Store: a daily gift has no id; its claims share one key.");
    EntityToPrefs::PrefsMapper::Load(*this);
}

CurrencySystem* UI_StoreDailyItem::Coins() const {
    if (currencySystem) return currencySystem;
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<CurrencySystem>() : nullptr;
}

UIManager* UI_StoreDailyItem::Manager() const {
    return uiManager ? uiManager : UIManager::Current();
}

// With 28800 seconds of clock offset, a stamp of 100000 is the instant 71200. On a device at UTC+1
// that is still day one, although the stamp itself already falls on day two.
engine::DateTime UI_StoreDailyItem::LastClaimLocalDate() const {
    // The stamp counts seconds of the UTC+8 clock: 8 hours back gives the claim's instant.
    return LocalDate(int64_t{lastOpenedTimestamp} - Utility::kUtcOffsetSeconds);
}

// Compares calendar dates, not elapsed time: a gift claimed at 23:50 is claimable again at 00:00,
// ten minutes later. Zero is tested first because it means no claim, not a date in 1970.
bool UI_StoreDailyItem::CheckIsAvailable() {
    LoadSaved();
    if (lastOpenedTimestamp == 0) return true;
    return LocalDate(engine::WallClock::NowUnixSeconds()) != LastClaimLocalDate();
}

void UI_StoreDailyItem::OnEnable() {
    ViewElementLifeCycle::OnEnable();
    RefreshView();
}

void UI_StoreDailyItem::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    RefreshView();
}

void UI_StoreDailyItem::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

// The date may have changed while the item was hidden, so enabling and both show steps come
// through here. FindParts runs first so that a refresh does not depend on Awake.
void UI_StoreDailyItem::RefreshView() {
    FindParts();
    const bool available = CheckIsAvailable();
    if (auto* cover = disableCover.Get()) cover->SetActive(!available);
    LocalizeExtensions::SetText(rewardAmountText.Get(), std::to_string(rewardAmount));
    if (auto* dot = notifyDot.Get()) dot->SetActive(available);
}

void UI_StoreDailyItem::OnPurchase() {
    if (isRewarding || !CheckIsAvailable()) return;
    // Set before the ad request because the result may arrive inside that call; set afterwards, it
    // would undo the callback's reset and block later presses.
    isRewarding = true;
    if (isRequireAds) {
        engine::Handle<UI_StoreDailyItem> self(this);
        VIPManager::TryShowRewardedAds(
            [self](AdFactory::RewardResult result) {
                // The item may be destroyed while the ad is showing; then the result is dropped
                // and nothing is paid.
                auto* me = self.Get();
                if (!me) return;
                if (result == AdFactory::RewardResult::Success) {
                    me->Reward();
                } else {
                    // Without the reward the gift stays claimable: a later press may try again.
                    me->isRewarding = false;
                    me->RefreshView();
                }
            },
            "", PP_id());
    } else {
        Reward();
    }
    RefreshView();
}

void UI_StoreDailyItem::Reward() {
    // An int32 count of seconds ends at 2147483647, which falls in January 2038.
    int32_t now = 0;
    try {
        now = Utility::GetTimeStamp();
    } catch (const std::overflow_error&) {
        // A date past what a stamp holds: nothing is paid, so nothing is paid twice.
        engine::Log::Error("Store: the date is beyond what a claim's time stamp holds; the gift " +
                           PP_id() + " is not paid.");
        isRewarding = false;
        RefreshView();
        return;
    }
    // The stamp is saved before the coins are added, so an interruption between the two cannot
    // leave a paid gift claimable. Without a coin system the claim is still used up.
    lastOpenedTimestamp = now;
    EntityToPrefs::PrefsMapper::Save(*this);
    // The lock can go now: the fresh stamp makes CheckIsAvailable refuse another press today.
    isRewarding = false;
    if (auto* coins = Coins()) {
        coins->AddCurrency(Currency::Type::Coin, rewardAmount, "");
    } else {
        engine::Log::Error("Store: no coin system to pay the gift " + PP_id() + " to.");
    }
    RefreshView();

    UI_GetReward::PrizeData prize;
    prize.iconSprite = UIManager::GetStoreSodaSprite(0);
    prize.rewardType = UI_GetReward::RewardType::Other;
    prize.songPackType = SongPackType::A;
    prize.DisplayText = engine::LocalizationManager::GetTranslation(kCurrencyTerm) + " x " +
                        std::to_string(rewardAmount);
    // One flyer for every two coins, rounded up: 5 coins give 3 flyers. They are for show, since
    // the coins were added above.
    const int flyers = static_cast<int>(std::ceil(rewardAmount * 0.5));
    engine::Handle<UI_StoreDailyItem> self(this);
    UI_GetReward::Show({prize}, [self, flyers] {
        auto* me = self.Get();
        // If the item is gone when the overlay calls back, the current coordinator still plays the
        // effect.
        auto* ui = me ? me->Manager() : UIManager::Current();
        if (!ui) return;
        const engine::Vector3 centre{engine::Screen::width() * 0.5f,
                                     engine::Screen::height() * 0.5f, 0.0f};
        for (int i = 0; i < flyers; ++i) ui->SpawnSoda(centre);
        ui->PlayGetRewardSFX();
    });
    UI_Notify::Refresh();
    ScheduleNotification();
}

void UI_StoreDailyItem::ScheduleNotification() {
    auto& notifications = engine::LocalNotifications::Current();
    // A channel or a schedule the device refuses costs the reminder only; the gift is paid.
    try {
        (void)notifications.RegisterChannel(
            {ServiceAPI::kChannelId, ServiceAPI::kChannelName, ServiceAPI::kChannelDescription});
    } catch (...) {
    }
    // Separate from the channel's try block, so a refused channel does not prevent the scheduling
    // attempt. The old reminder is cancelled first, leaving one pending under this id.
    try {
        notifications.Cancel(notificationId);
        // The sum is done in 64 bits because milliseconds exceed an int32. A stamp of 100000 gives
        // 71200 + 86400 = 157600 seconds, so 157600000.
        engine::LocalNotification n =
            ServiceAPI::MakeNotification(notificationId, kNotificationBodyTerm);
        // The claim's instant (the stamp less the clock's 8 hours) plus the delay.
        n.dueUnixMillis =
            (int64_t{lastOpenedTimestamp} - Utility::kUtcOffsetSeconds + kNotificationDelay) * 1000;
        (void)notifications.Schedule(n);
    } catch (...) {
    }
}

}  // namespace Game
