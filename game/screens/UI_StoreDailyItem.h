#pragma once
#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Localize;
}  // namespace engine

namespace Game {

class CurrencySystem;
class UIManager;

// One daily gift of the store: a button that pays `rewardAmount` coins once per local calendar
// day, keeps the time stamp of its last claim in the preference store (an entity of the
// preference mapper, id PP_id), shows its dot while claimable and its cover while not, and
// reschedules its own local notification for 24 hours after each claim. Parts are found by name
// below its object when it wakes ("Button", "DisableCover", "Dot", "Amount"). Main thread only.
class UI_StoreDailyItem : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kEntityPrefix = "DailyItem";
    static constexpr int32_t kDefaultNotificationId = 77777;
    static constexpr const char* kNotificationBodyTerm = "Notification_FreeGift";
    static constexpr const char* kCurrencyTerm = "InGameCurrency";
    // The reminder comes this long after the claim, seconds.
    static constexpr int64_t kNotificationDelay = 24 * 3600;

    // Editor data: the gift's id (its entity id is "DailyItem" + id).
    std::string id;
    // The time stamp of the last claim (whole seconds of the UTC+8 clock, Utility::GetTimeStamp);
    // 0 before the first claim. Persisted.
    int32_t lastOpenedTimestamp = 0;
    // Coins paid per claim (editor data).
    int32_t rewardAmount = 0;
    engine::Handle<engine::Localize> rewardAmountText;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> disableCover;
    engine::Handle<engine::GameObject> notifyDot;
    // A claim is under way (not persisted).
    bool isRewarding = false;
    int32_t notificationId = kDefaultNotificationId;
    // The claim goes through the reward-offer facade (which grants the entitled player at once).
    bool isRequireAds = true;
    // The coin system (the application controller's when not set).
    CurrencySystem* currencySystem = nullptr;
    // The screen coordinator for the overlay's coin flyers (the current one when not set).
    UIManager* uiManager = nullptr;

    std::string PP_id() const { return kEntityPrefix + id; }

    // Whether the gift can be claimed now: today's local date differs from the local date of the
    // last claim (the stamp taken back to its instant, both read in the device's zone now). A
    // gift never claimed is claimable. Loads the stored stamp first when it was never read (an
    // item not awake yet still answers for the store's dots).
    bool CheckIsAvailable();
    // The claim (the button's action): nothing while not claimable or while a claim is under way.
    void OnPurchase();

    // The local date of the last claim, as the availability reads it.
    engine::DateTime LastClaimLocalDate() const;

    void Awake() override;
    void OnEnable() override;
    void OnBeforeShow() override;
    void OnStartShow() override;
    void RefreshView() override;

  private:
    void FindParts();
    void LoadSaved();
    void Reward();
    void ScheduleNotification();
    CurrencySystem* Coins() const;
    UIManager* Manager() const;

    bool m_loaded = false;
    bool m_partsFound = false;
};

}  // namespace Game
