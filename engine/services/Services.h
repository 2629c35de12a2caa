#pragma once
#include <memory>

#include "engine/services/IAttribution.h"
#include "engine/services/ICloudAnalytics.h"
#include "engine/services/IDependencyCheck.h"
#include "engine/services/IEngineAnalytics.h"
#include "engine/services/INetworkReachability.h"
#include "engine/services/IPushMessaging.h"
#include "engine/services/IRemoteConfig.h"

namespace engine {

// The process's outside services (local notifications have their own, LocalNotifications).
// Each is, until a platform layer or a test installs another, its offline default, built on
// first use from the settings (Settings::Current) and the data folder:
//   remote configuration  OfflineRemoteConfig, fetching from SettingsKeys::kRemoteConfigFile,
//                         its activated values in kRemoteConfigFile of the data folder
//   push messaging        OfflinePushMessaging, its token in kPushTokenFile
//   attribution           OfflineAttribution, the deep link SettingsKeys::kAttributionDeepLink
//   dependency check      OfflineDependencyCheck, the status SettingsKeys::kDependencyStatus
//   reachability          OfflineNetworkReachability (the local network)
//   cloud analytics       LocalAnalyticsLog (LocalAnalyticsLog::kDefaultFile in the data folder)
//   engine analytics      OfflineEngineAnalytics (debug log lines)
// Set(nullptr) goes back to the default. Main thread.
class Services {
  public:
    static constexpr const char* kRemoteConfigFile = "remote_config.json";
    static constexpr const char* kPushTokenFile = "push_token.txt";

    static ICloudAnalytics& CloudAnalytics();
    static IEngineAnalytics& EngineAnalytics();
    static IDependencyCheck& DependencyCheck();
    static IRemoteConfig& RemoteConfig();
    static IPushMessaging& PushMessaging();
    // The same service held (a caller that must know whether the service has changed).
    static std::shared_ptr<IPushMessaging> SharedPushMessaging();
    static IAttribution& Attribution();
    static INetworkReachability& Reachability();

    static void SetCloudAnalytics(std::shared_ptr<ICloudAnalytics> service);
    static void SetEngineAnalytics(std::shared_ptr<IEngineAnalytics> service);
    static void SetDependencyCheck(std::shared_ptr<IDependencyCheck> service);
    static void SetRemoteConfig(std::shared_ptr<IRemoteConfig> service);
    static void SetPushMessaging(std::shared_ptr<IPushMessaging> service);
    static void SetAttribution(std::shared_ptr<IAttribution> service);
    static void SetReachability(std::shared_ptr<INetworkReachability> service);

    // Every service back to its default (and local notifications and AuthServices too); tests,
    // a new data folder.
    static void ResetAll();
};

}  // namespace engine
