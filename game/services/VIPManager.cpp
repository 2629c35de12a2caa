/*
 * Answers reward requests, keeps play counters and times the coin double, with its state held in
 * stored preferences rather than in objects. A reward step goes to the installed request if there
 * is one, otherwise it succeeds on the spot. The two double stamps are end points on the same
 * clock: one is compared with the current time to decide whether coins double, the other gives the
 * reminder's due time. A free claim writes its own stamp first, then runs the ordinary coin
 * double, then schedules the reminder.
 */
#include "game/services/VIPManager.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/services/LocalNotifications.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/screens/UIManager.h"
#include "game/services/ServiceAPI.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/Utility.h"

namespace Game {

using EntityToPrefs::PrefsProvider;

namespace {
// A function-local static is built on first use, so a request can be installed during static
// initialisation of another source file.
VIPManager::RewardRequest& InstalledRequest() {
    static VIPManager::RewardRequest request;
    return request;
}
}  // namespace

void VIPManager::TryShowRewardedAds(const RewardCallback& action, const std::string& placement,
                                    const std::string& analysticData) {
    engine::Log::Info("ShowAds");
    // An empty std::function tests false, so this branch runs only while a request is installed.
    // The request then owns the answer: nothing here calls `action` afterwards.
    if (auto& request = InstalledRequest()) {
        request(action, placement, analysticData);
        return;
    }
    if (action) action(AdFactory::RewardResult::Success);
}

void VIPManager::InstallRewardRequest(RewardRequest request) {
    InstalledRequest() = std::move(request);
}

std::shared_ptr<engine::WaitForEndOfFrame> VIPManager::TryShowInterstitialAds() {
    return QuillbeamGames::Yielders::EndOfFrame();
}

void VIPManager::SetInterstitialCD(float cd) {
    engine::PreferenceStore::Default()->SetFloat(PP_Interstitial_CoolDown, cd);
}

int32_t VIPManager::PlayGameTime() {
    return PrefsProvider::GetInt(PP_PlayGameTime, 0);
}

void VIPManager::AddPlaySongTime() {
    PrefsProvider::SetInt(PP_PlayGameTime, PlayGameTime() + 1);
}

int32_t VIPManager::PassSongTime() {
    return PrefsProvider::GetInt(PP_PassSongTime, 0);
}

void VIPManager::AddPassSongTime() {
    PrefsProvider::SetInt(PP_PassSongTime, PassSongTime() + 1);
}

// With one passed song this is false, with two it turns true, and once SetRateShowed has stored 1
// it stays false whatever the count.
bool VIPManager::AllowToShowRate() {
    return PrefsProvider::GetInt(pp_show_rate, 0) == 0 && PassSongTime() > 1;
}

void VIPManager::SetRateShowed() {
    PrefsProvider::SetInt(pp_show_rate, 1);
}

int32_t VIPManager::NextDoubleRewardEffectTime() {
    return engine::PreferenceStore::Default()->GetInt(pp_ad_limit_double, kNoDoubleStamp);
}

void VIPManager::NextDoubleRewardEffectTime(int32_t stamp) {
    engine::PreferenceStore::Default()->SetInt(pp_ad_limit_double, stamp);
}

// No special case is needed for a double that never ran: kNoDoubleStamp is negative, so a
// present-day stamp is never below it. A double started at 1000 ends at 1600: 1599 still doubles,
// 1600 does not.
bool VIPManager::IsCoinRequireDouble() {
    return QuillbeamGames::GlobalTimer::CurrentTimeStamp() < NextDoubleRewardEffectTime();
}

void VIPManager::DoAdLimitDouble(const engine::Vector3&, bool isWatchAds) {
    AnalyticsManager::LogCustomEvent("Soda_Rush",
                                     {{"Ads_Type", std::string(isWatchAds ? "ad" : "free")}});
    // Stored before the event below, so a listener that asks IsCoinRequireDouble already gets the
    // new state.
    NextDoubleRewardEffectTime(QuillbeamGames::GlobalTimer::CurrentTimeStamp() + LimitDoubleTime);
    if (auto* ui = UIManager::Current()) ui->PlayGetRewardSFX();
    OnDoAdLimitDouble.Invoke();
}

int32_t VIPManager::NextAvailableFreeDoubleTime() {
    return engine::PreferenceStore::Default()->GetInt(pp_ad_limit_double_free, kNoDoubleStamp);
}

void VIPManager::NextAvailableFreeDoubleTime(int32_t stamp) {
    engine::PreferenceStore::Default()->SetInt(pp_ad_limit_double_free, stamp);
}

bool VIPManager::IsFreeCoinDoubleAvailable() {
    return true;
}

engine::DateTime VIPManager::NextAvailableDateTime() {
    return QuillbeamGames::Utility::GetDateTimeFromTimeStamp(NextAvailableFreeDoubleTime());
}

void VIPManager::StartFreeDouble(const engine::Vector3& spawnPos) {
    // Must come before the date is read further down, because NextAvailableDateTime takes this
    // stamp back from the store.
    NextAvailableFreeDoubleTime(QuillbeamGames::GlobalTimer::CurrentTimeStamp() + FreeDoubleTime);
    DoAdLimitDouble(spawnPos, false);
    try {
        auto& notifications = engine::LocalNotifications::Current();
        // The id is fixed, so cancelling first keeps a repeated claim from leaving the earlier
        // reminder pending beside the new one.
        notifications.Cancel(FreeDoublePushId);
        engine::LocalNotification n =
            ServiceAPI::MakeNotification(FreeDoublePushId, kFreeDoubleBodyTerm);
        // The date-time reads as UTC+8 wall-clock time; the service takes the instant, 8 hours
        // earlier on the UTC axis, so the reminder comes FreeDoubleTime after the claim.
        n.dueUnixMillis = NextAvailableDateTime().UnixMillis() -
                          int64_t{QuillbeamGames::Utility::kUtcOffsetSeconds} * 1000;
        // A refused schedule is ignored like a thrown one: the reminder is all that is lost.
        (void)notifications.Schedule(n);
    } catch (...) {
        // The notification is a reminder only; the double has started.
    }
}

}  // namespace Game
