/*
 * Starts the game's outside services and carries their answers into the game. Init only launches
 * work: the dependency answer is posted to the main thread, and when it is positive, control
 * passes through OnDependencies and StartRemoteConfig to ApplyRemoteConfig, which hands each
 * remote value or its default to a store, a manager or the player. Both ends of that chain set
 * s_remoteConfigSettled. Attribution, reminders and ads are started from the same Init without
 * waiting for the remote values.
 */
#include "game/services/ServiceAPI.h"

#include <cmath>
#include <cstdio>

#include "engine/AdSdk.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/SimulatedAdNetwork.h"
#include "engine/UrlOpener.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/Services.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/screens/ScreenLinks.h"
#include "game/services/AdFactory.h"
#include "game/services/AdMobManager.h"
#include "game/services/AdSettings.h"
#include "game/services/AnalyticsSinks.h"
#include "game/services/VIPManager.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

std::function<std::shared_ptr<engine::IAdSdk>(const AdSettings&)> ServiceAPI::adSdkSource;

namespace {

using engine::RemoteValue;

// These three texts serve both as remote keys and as names of analytics user properties, so
// changing one renames both.
constexpr const char* kCameraType = "Camera_Type";
constexpr const char* kInterstitialCD = "InterstitialCD";
constexpr const char* kInvincibleWhileEasy = "IsInvincibleWhileEasy";

}  // namespace

engine::RemoteDefaults ServiceAPI::RemoteDefaults() {
    // Position and type both matter here. ApplyRemoteConfig reads the defaults by index, 0 to 5,
    // so an entry inserted in the middle shifts the ones after it. The type held must be the one
    // asked for there: 30.0f has to stay a float, since the value is read as a float.
    return {
        {kCameraType, std::string("Default")},       {kInterstitialCD, 30.0f},
        {kInvincibleWhileEasy, std::string("true")}, {ServiceAPI::PP_SongBadge, std::string("[]")},
        {ServiceAPI::PP_AdProvider, int32_t{0}},     {ServiceAPI::PP_NativeAdOrTVPack, int32_t{0}}};
}

namespace {

// The value the service holds for `key`, when it has the default's type; else the default.
template <class T>
T RemoteOr(const std::string& key, const RemoteValue& fallback) {
    if (auto held = engine::Services::RemoteConfig().GetValue(key)) {
        // The type must match exactly and nothing is converted: an int32_t 45 held for
        // InterstitialCD is logged and passed over, and the default 30 is used.
        if (const T* v = std::get_if<T>(&*held)) return *v;
        engine::Log::Warning("Remote configuration: \"" + key +
                             "\" holds a value of another type; its default stands");
    }
    // Throws std::bad_variant_access if the default itself is not a T, so the caller's T has to
    // agree with the table in RemoteDefaults.
    return std::get<T>(fallback);
}

// The nearest integer, halves to the even one, in decimal ("2" for 2.5, "4" for 3.5).
std::string RoundedText(float value) {
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one, so -0.3 gives "0" and not "-0". The
    // largest float has 39 digits before the point, which fits the buffer.
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(static_cast<double>(value)) + 0.0);
    return text;
}

std::string FloatText(float value) {
    char text[32];
    // Keeps up to six significant digits and drops trailing zeros: 30.0f gives "30" and 2.5f gives
    // "2.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

bool IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive, and an address without a scheme fails it.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void ServiceAPI::Init() {
    // 1. The analytics sinks (installing again replaces them).
    AnalyticsSinks::Install();
    // 2. The dependency check; its answer may come on the SDK's thread.
    s_remoteConfigSettled = false;
    // The settled flag is cleared before the check starts, so the answer to this check cannot be
    // overwritten by the clearing.
    engine::Services::DependencyCheck().CheckAndFixDependencies(
        [](engine::DependencyStatus status) {
            // The status is captured by value because the posted work can run after this callback
            // has returned.
            engine::MainThreadHandoff::Post([status] { OnDependencies(status); });
        });
    // 3. Install attribution.
    {
        engine::IAttribution& attribution = engine::Services::Attribution();
        attribution.Connect(engine::Settings::Current()
                                .OptionalString(engine::SettingsKeys::kAttributionApiKey)
                                .value_or(""));
        attribution.RequestDeferredDeepLink(&ServiceAPI::DeferredDeeplinkCallback);
    }
    // 4. The start-up reminders.
    ScheduleReminders();
    // 5. The ads.
    SetupAdFactory();
    // The screens' outside links.
    ScreenLinks::openDiscord = &ServiceAPI::OpenDiscord;
    ScreenLinks::openGoogleForm = &ServiceAPI::OpenGoogleForm;
}

void ServiceAPI::OnDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all cloud-service dependencies: ") +
                           engine::DependencyStatusName(status));
        s_remoteConfigSettled = true;  // nothing more comes in this run
        return;
    }
    auto push = engine::Services::SharedPushMessaging();
    // Handlers are attached once per service object. If the earlier service has been destroyed,
    // lock() gives null, so a newly made one differs and gets its handlers; the weak pointer
    // itself keeps no service alive.
    if (s_pushWithHandlers.lock() != push) {
        push->AddTokenReceived(&ServiceAPI::OnTokenReceived);
        push->AddMessageReceived(&ServiceAPI::OnMessageReceived);
        s_pushWithHandlers = push;
    }
    // Runs for each positive answer, also when the handlers were already attached, so another Init
    // fetches and applies the values again.
    StartRemoteConfig();
}

void ServiceAPI::StartRemoteConfig() {
    // Each step goes on however the previous task ended: a failed fetch still applies the
    // defaults, or the values activated in an earlier run.
    engine::Services::RemoteConfig().SetDefaultsAsync(RemoteDefaults(), [](engine::TaskOutcome) {
        // Started from the completion of the defaults, so the fetch never begins before that task
        // has ended.
        engine::Services::RemoteConfig().FetchAndActivateAsync(
            [](engine::TaskOutcome) { ApplyRemoteConfig(); });
    });
}

void ServiceAPI::ApplyRemoteConfig() {
    const auto defaults = RemoteDefaults();
    // Returns a reference into the local table above, which therefore has to outlive the calls
    // below.
    const auto fallback = [&](size_t i) -> const RemoteValue& { return defaults[i].second; };
    std::vector<std::pair<std::string, std::string>> applied;
    // The store may be null. The writes that go to it are then skipped, while the other targets
    // are still served and the applied list still reports every value.
    auto store = engine::PreferenceStore::Default();

    const std::string camera = RemoteOr<std::string>(kCameraType, fallback(0));
    if (store) store->SetString(CameraController::PP_CameraType, camera);
    AnalyticsManager::LogUserProperties(kCameraType, camera);
    applied.emplace_back(kCameraType, camera);

    // The cooldown goes out in three forms. For 2.5 the VIP manager gets 2.5, the user property
    // gets "2" and the applied list gets "2.5".
    const float cooldown = RemoteOr<float>(kInterstitialCD, fallback(1));
    VIPManager::SetInterstitialCD(cooldown);
    AnalyticsManager::LogUserProperties(kInterstitialCD, RoundedText(cooldown));
    applied.emplace_back(kInterstitialCD, FloatText(cooldown));

    // The flag travels as text; it is passed to the player as received and not parsed here.
    const std::string invincible = RemoteOr<std::string>(kInvincibleWhileEasy, fallback(2));
    Player::SetIsInvincibleWhileEasy(invincible);
    AnalyticsManager::LogUserProperties(kInvincibleWhileEasy, invincible);
    applied.emplace_back(kInvincibleWhileEasy, invincible);

    // The badges are written through PrefsProvider, unlike the camera and the two integers, which
    // go to the platform store. From here on no user properties are set.
    const std::string badges = RemoteOr<std::string>(PP_SongBadge, fallback(3));
    EntityToPrefs::PrefsProvider::SetString(PP_SongBadge, badges);
    applied.emplace_back(PP_SongBadge, badges);

    const int32_t provider = RemoteOr<int32_t>(PP_AdProvider, fallback(4));
    if (store) store->SetInt(PP_AdProvider, provider);
    applied.emplace_back(PP_AdProvider, std::to_string(provider));

    const int32_t layout = RemoteOr<int32_t>(PP_NativeAdOrTVPack, fallback(5));
    if (store) store->SetInt(PP_NativeAdOrTVPack, layout);
    applied.emplace_back(PP_NativeAdOrTVPack, std::to_string(layout));

    // Set before the event, so a listener that asks RemoteConfigSettled already gets true.
    s_remoteConfigSettled = true;
    OnRemoteConfigApplied.Invoke(applied);
}

void ServiceAPI::OnTokenReceived(const std::string& token) {
    // The token is a credential: the log has its short form only.
    engine::Log::Info("Received Registration Token: " + engine::IPushMessaging::ShortForm(token));
    EntityToPrefs::PrefsProvider::SetString(PP_FcmToken, token);
}

void ServiceAPI::OnMessageReceived(const engine::PushMessage& message) {
    engine::Log::Info("Received a new message from: " + message.from);
}

void ServiceAPI::DeferredDeeplinkCallback(const engine::IAttribution::DeepLink& data) {
    using engine::IAttribution;
    // A missing key counts as false, and so does any text other than exactly "true", such as
    // "True" or "1".
    const auto flag = [&](const char* key) {
        auto it = data.find(key);
        return it != data.end() && it->second == "true";
    };
    const bool clicked = flag(IAttribution::kClicked);
    const bool firstLaunch = flag(IAttribution::kFirstLaunch);
    engine::Log::Info(std::string("Deferred deep link: clicked ") + (clicked ? "true" : "false") +
                      ", first launch " + (firstLaunch ? "true" : "false"));
    const std::pair<const char*, const char*> properties[] = {
        {IAttribution::kAdNetwork, "attribution_ad_network"},
        {IAttribution::kCampaignId, "attribution_campaignId"},
        {IAttribution::kAdvertisingId, "attribution_advertising_id"}};
    for (const auto& [key, property] : properties) {
        auto it = data.find(key);
        // An absent key is skipped and not reported as empty, so this callback leaves that user
        // property as it was.
        if (it == data.end()) continue;
        engine::Log::Info(std::string("Deferred deep link ") + key + ": " + it->second);
        AnalyticsManager::LogUserProperties(property, it->second);
    }
    // The link itself opens nothing in the game.
    if (auto it = data.find(IAttribution::kDeepLinkUrl); it != data.end())
        engine::Log::Info("Deferred deep link URL: " + it->second);
}

engine::LocalNotification ServiceAPI::MakeNotification(int64_t id, const char* bodyTerm) {
    engine::LocalNotification n;
    n.id = id;
    n.channel = kChannelId;
    // The terms are translated now, not at delivery: a reminder keeps the language of the moment
    // it was scheduled until it is scheduled again.
    n.title = engine::LocalizationManager::GetTranslation(kNotificationTitleTerm);
    n.text = engine::LocalizationManager::GetTranslation(bodyTerm);
    return n;
}

void ServiceAPI::ScheduleReminders() {
    auto& notifications = engine::LocalNotifications::Current();
    // A channel or a schedule the device refuses costs the reminder only.
    try {
        (void)notifications.RegisterChannel({kChannelId, kChannelName, kChannelDescription});
    } catch (...) {
    }
    // Kept apart from the channel's try block, so the schedules are attempted even when the
    // channel is refused. Inside this block the first throw skips the remaining calls.
    try {
        // The old reminders are cancelled first so that each start moves them on. A game started
        // on Monday at noon and again on Tuesday at ten has its first reminder on Wednesday at
        // ten.
        notifications.Cancel(notificationSecondDayId);
        notifications.Cancel(notificationSevenDayId);
        (void)notifications.ScheduleAfter(
            MakeNotification(notificationSecondDayId, kSecondDayBodyTerm), 24 * 3600);
        (void)notifications.ScheduleAfter(
            MakeNotification(notificationSevenDayId, kSecondDayBodyTerm), 144 * 3600);
    } catch (...) {
    }
}

void ServiceAPI::SetupAdFactory() {
    AdFactory* ads = AdFactory::Instance();
    if (!ads) return;
    // Guards only the making of the provider. On a repeated Init the fallback policy, the cover
    // and the preloads below are still applied.
    if (!ads->CheckInit()) {
        auto settings = AdSettings::ForDeployment();
        if (!settings) {
            engine::Log::Error("Ads are off: " + settings.error().message);
        } else {
            std::shared_ptr<engine::IAdSdk> sdk;
            if (adSdkSource)
                sdk = adSdkSource(*settings);
            else
                sdk = StartSimulatedAdNetwork(engine::Engine::Current(), *settings);
            AnalyticsManager::AdPlatformName = settings->networkName;
            ads->Init(std::make_shared<AdMobManager>(sdk, settings->appId, settings->rewardedUnit,
                                                     settings->interstitialUnit,
                                                     settings->bannerUnit));
        }
    }
    ads->fallbackHandle = Ads::FallbackHandle::AlwaysFallbackIfPossiable;
    // Around every ad: the audio muted and the loading overlay up (when the screens are).
    AdFactory::InstallGameCover(
        [](const std::string& page) {
            // The routine host and the overlay hooks are looked up at each ad, not captured at
            // installation, so screens that set their hooks later are still covered. Without a
            // host or a hook the overlay is left out.
            auto* host = QuillbeamGames::RoutineManager::Instance();
            if (SongSaveDataManager::ShowOverlayPage && host)
                host->StartCoroutine(SongSaveDataManager::ShowOverlayPage(page));
        },
        [](const std::string& page) {
            if (SongSaveDataManager::LeaveOverlayPage) SongSaveDataManager::LeaveOverlayPage(page);
        });
    // Asked again because the block above may have found no readable settings; there is then no
    // provider to preload from, though the policy and the cover are in place.
    if (!ads->CheckInit()) return;
    ads->PreLoadRewardedAd({""});
    ads->PreLoadInterstitialAds({""});
}

void ServiceAPI::OpenLink(const char* key) {
    auto url = engine::Settings::Current().OptionalString(key);
    // An unset entry and an empty one are treated alike: a warning, and nothing opens.
    if (!url || url->empty()) {
        engine::Log::Warning(std::string("No address is set for the link \"") + key + "\"");
        return;
    }
    if (!IsWebAddress(*url)) {
        engine::Log::Warning(std::string("The link \"") + key +
                             "\" is not a web address; it is not opened: " + *url);
        return;
    }
    engine::UrlOpener::OpenURL(*url);
}

void ServiceAPI::OpenFacebook() {
    OpenLink(engine::SettingsKeys::kLinkFacebook);
}
void ServiceAPI::OpenTwitter() {
    OpenLink(engine::SettingsKeys::kLinkTwitter);
}
void ServiceAPI::OpenDiscord() {
    OpenLink(engine::SettingsKeys::kLinkDiscord);
}
void ServiceAPI::OpenGoogleForm() {
    OpenLink(engine::SettingsKeys::kLinkGoogleForm);
}

// Drops the SDK source, the listeners and the push bookkeeping. With the weak pointer empty, the
// next positive dependency answer attaches handlers again, even to the same service. The screen
// links and the ad cover that Init installed are not touched.
void ServiceAPI::ResetStatics() {
    adSdkSource = nullptr;
    OnRemoteConfigApplied.Clear();
    s_remoteConfigSettled = false;
    s_pushWithHandlers.reset();
}

}  // namespace Game
