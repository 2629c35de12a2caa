#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/services/IAttribution.h"
#include "engine/services/IDependencyCheck.h"
#include "engine/services/ILocalNotifications.h"
#include "engine/services/IPushMessaging.h"
#include "engine/services/IRemoteConfig.h"
#include "gamesystem/IApplicationLifeCycle.h"

namespace engine {
class IAdSdk;
}

namespace Game {

struct AdSettings;

// Connects the game to its outside services (engine::Services) once the game scene has started.
// The application controller makes it (it is a resolve target) and calls Init after the
// data-asset systems and the scene's components, at every start and again after a cloud restore:
//   1. the analytics sinks (AnalyticsSinks);
//   2. the dependency check; once it reports the services available, the push handlers and the
//      remote-configuration chain, which stores each value in its place;
//   3. install attribution: connect with the deployment's key, ask for the deferred deep link;
//   4. the two start-up reminders, 22222 and 77777, pushed back to 24 and 144 hours from now;
//   5. the ads (SetupAdFactory);
//   and the screens' outside links. Each step starts its work and returns; the answers come
//   later, on the main thread. The other life-cycle calls do nothing. Main thread.
class ServiceAPI : public engine::Object, public QuillbeamGames::GameSystem::IApplicationLifeCycle {
  public:
    static constexpr int32_t notificationSecondDayId = 22222;
    static constexpr int32_t notificationSevenDayId = 77777;
    static constexpr const char* PP_SongBadge = "PP_SongBadge";
    static constexpr const char* PP_AdProvider = "PP_AdProvider";
    static constexpr const char* PP_NativeAdOrTVPack = "PP_NativeAdOrTVPack";
    static constexpr const char* PP_FcmToken = "FCM_Token";

    // The one notification channel and the terms of the reminders.
    static constexpr const char* kChannelId = "ChannelId";
    static constexpr const char* kChannelName = "Default Game Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kNotificationTitleTerm = "Backend/STORE_SUBTITLE";
    static constexpr const char* kSecondDayBodyTerm = "Notification_SecondDay";

    void Init() override;
    void OnEnterLobby() override {}
    void OnApplicationUpdate() override {}
    void OnGamePlayUpdate() override {}
    void OnUnPauseGamePlayUpdate() override {}

    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const engine::PushMessage& message);
    static void DeferredDeeplinkCallback(const engine::IAttribution::DeepLink& data);

    // The remote keys with their defaults, in the order they are applied.
    static engine::RemoteDefaults RemoteDefaults();
    // The remote values in their places, in the order they are applied; user properties set.
    static void ApplyRemoteConfig();
    // The ad facade's main provider over the ad SDK (adSdkSource, else the simulated network
    // stepped by the current engine), its fallback policy, the cover around every ad and the two
    // preloads. The deployment's ad settings are the content's defaults with the settings
    // file's entries over them; settings that cannot be read leave the facade without a
    // provider (logged). A facade that already has its provider keeps it.
    static void SetupAdFactory();

    // The four outside links (settings; a missing or non-web address is logged, nothing opens).
    static void OpenFacebook();
    static void OpenTwitter();
    static void OpenDiscord();
    static void OpenGoogleForm();

    // A notification on the game's channel with the translated title and body `bodyTerm`.
    static engine::LocalNotification MakeNotification(int64_t id, const char* bodyTerm);

    // Where SetupAdFactory takes its ad SDK from (a platform layer, a test); empty: the
    // simulated network.
    static std::function<std::shared_ptr<engine::IAdSdk>(const AdSettings&)> adSdkSource;

    // The remote values as they were applied ("key", value as text), once per chain; and whether
    // the chain has ended (applied, or not started: the services were unavailable) since the
    // last Init. Tools and tests watch these.
    static inline engine::Event<const std::vector<std::pair<std::string, std::string>>&>
        OnRemoteConfigApplied;
    static bool RemoteConfigSettled() { return s_remoteConfigSettled; }

    // The game service's automatic sign-in. Kept inverted, straight in the platform's store under
    // PP_GAMESERVICE (never in a cloud snapshot): true while the stored int is 0 (or absent);
    // setting true stores 0, false stores 1.
    static constexpr const char* PP_GAMESERVICE = "auto_login_gameservice";
    static bool GAMESERVICE();
    static void GAMESERVICE(bool value);
    // The game-service sign-in: unless forced, only while GAMESERVICE holds. The result is stored
    // in GAMESERVICE; a success starts the picture routine (at most kPictureTries waits of one
    // second for the user's picture, then PlayerSystem's OnPlayerIconLoaded), a failure signs
    // the game service out. Main thread.
    static void SignInSocialPlatform(bool forceLogin);
    static constexpr int kPictureTries = 10;

    static void ResetStatics();

  private:
    static void OnDependencies(engine::DependencyStatus status);
    static void StartRemoteConfig();
    static void ScheduleReminders();
    static void OpenLink(const char* key);

    static inline bool s_remoteConfigSettled = false;
    // The push service that has the handlers, so that a second Init adds none.
    static inline std::weak_ptr<engine::IPushMessaging> s_pushWithHandlers;
};

}  // namespace Game
