/*
 * Fills the debug panel with buttons for trying out cloud sign-out, the coin purse, platform
 * sign-in, test notifications and ads. Register hands the panel plain static functions, which look
 * up the live service when pressed, so registration does not need those services to exist.
 * Sign-out and sign-in first consult a replaceable hook. Where a service is absent, an action logs
 * a warning or returns quietly.
 */
#include "game/services/DebugOptions.h"

#include "engine/DebugPanel.h"
#include "engine/GameService.h"
#include "engine/Log.h"
#include "engine/services/LocalNotifications.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/AdFactory.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/services/ServiceAPI.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

// While set, this replaces the whole sign-out action, including its check for a signed-in user.
std::function<void()> DebugOptions::CloudSignOut;
std::function<void()> DebugOptions::GameServiceSignIn;

namespace {

const char* ResultName(AdFactory::RewardResult result) {
    switch (result) {
        case AdFactory::RewardResult::Success:
            return "Success";
        case AdFactory::RewardResult::Declined:
            return "Declined";
        case AdFactory::RewardResult::Faild:
            return "Faild";
        case AdFactory::RewardResult::Error:
            return "Error";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new result is not handled.
    return "Error";
}

// Cancels the earlier notification with the same id first, so pressing a button again restarts its
// delay instead of adding a second notification.
void SchedulePush(int64_t id, int64_t delaySeconds) {
    auto& notifications = engine::LocalNotifications::Current();
    notifications.Cancel(id);
    auto scheduled = notifications.ScheduleAfter(
        ServiceAPI::MakeNotification(id, ServiceAPI::kSecondDayBodyTerm), delaySeconds);
    if (!scheduled)
        engine::Log::Error("[Debug] test notification " + std::to_string(id) +
                           " not scheduled: " + scheduled.why());
}

}  // namespace

void DebugOptions::Register(engine::DebugPanel& panel) {
    panel.Add("SignOut", "CloudSave", SignOut);
    panel.Add("CoinZero", "Currency", CoinZero);
    panel.Add("LogIn", "Service", LogIn);
    panel.Add("TestPush", "Push", TestPush);
    panel.Add("TestPush2", "Push", TestPush2);
    panel.Add("ShowRewardedAds", "Ad", ShowRewardedAds);
    panel.Add("ShowInterstitial", "Ad", ShowInterstitial);
}

void DebugOptions::SignOut() {
    if (CloudSignOut) {
        CloudSignOut();
        return;
    }
    // Asks for an existing manager only, and warns when there is none or nobody is signed in.
    auto* cloud = CloudSaveAndAuthManager::ExistingInstance();
    if (!cloud || !cloud->User()) {
        engine::Log::Warning("[Debug] SignOut: there is no cloud account to sign out of");
        return;
    }
    cloud->SignOut();
}

void DebugOptions::CoinZero() {
    // Each lookup passes null on to the next, so the single check below covers an absent
    // application, currency system or coin purse.
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    auto* coins = app ? app->GetAssetLifeCycle<CurrencySystem>() : nullptr;
    auto* coin = coins ? coins->GetCurrency(Currency::Type::Coin) : nullptr;
    if (!coin) {
        engine::Log::Warning("[Debug] CoinZero: the game has no coin purse yet");
        return;
    }
    // Spends the full balance through Consume rather than writing the amount directly.
    coin->Consume(coin->amount);
}

void DebugOptions::LogIn() {
    if (GameServiceSignIn) {
        GameServiceSignIn();
        return;
    }
    ServiceAPI::SignInSocialPlatform(true);
}

void DebugOptions::TestPush() {
    SchedulePush(kTestPushId, kTestPushDelay);
}

void DebugOptions::TestPush2() {
    SchedulePush(kTestPush2Id, kTestPush2Delay);
}

void DebugOptions::ShowRewardedAds() {
    AdFactory* ads = AdFactory::Instance();
    if (!ads) return;
    // The outcome is only logged; this button grants no reward itself.
    ads->ShowRewardedAds(
        [](AdFactory::RewardResult result) {
            engine::Log::Info(std::string("[Debug] ShowRewardedAds: ") + ResultName(result));
        },
        "", "");
}

void DebugOptions::ShowInterstitial() {
    AdFactory* ads = AdFactory::Instance();
    if (!ads) return;
    ads->ShowInterstitialAds(
        [](AdFactory::RewardResult result) {
            engine::Log::Info(std::string("[Debug] ShowInterstitial: ") + ResultName(result));
        },
        "", "");
}

// With the hooks empty, SignOut and LogIn act on the real services again.
void DebugOptions::ResetStatics() {
    CloudSignOut = nullptr;
    GameServiceSignIn = nullptr;
}

}  // namespace Game
