/*
 * Keeps one holder per outside service and routes the static accessors and setters to it. A
 * holder's factory runs on the first access after start-up or after a null Set, and it is then
 * that settings and data folder paths are read. A later change of settings therefore reaches a
 * default already built only once that default is dropped, as ResetAll does for the whole set.
 */
#include "engine/services/Services.h"

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/auth/AuthServices.h"
#include "engine/services/LocalAnalyticsLog.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OfflineAttribution.h"
#include "engine/services/OfflineDependencyCheck.h"
#include "engine/services/OfflineEngineAnalytics.h"
#include "engine/services/OfflineNetworkReachability.h"
#include "engine/services/OfflinePushMessaging.h"
#include "engine/services/OfflineRemoteConfig.h"
#include "engine/services/ServiceHolder.h"

namespace engine {

namespace {

std::filesystem::path InDataFolder(const char* name) {
    // The folder may be missing on a first launch; one that cannot be made is said by the
    // service when it writes.
    (void)DataFolder::Ensure();
    return DataFolder::Root() / name;
}

// A missing entry gives Available silently, while an entry that DependencyStatusFromName does not
// know gives Available with a warning, so a misspelt setting shows in the log without stopping the
// launch.
DependencyStatus SettingsStatus() {
    const Settings& s = Settings::Current();
    auto name = s.OptionalString(SettingsKeys::kDependencyStatus);
    if (!name) return DependencyStatus::Available;
    if (auto status = DependencyStatusFromName(*name)) return *status;
    Log::Warning(s.source() + ": the entry \"" + SettingsKeys::kDependencyStatus + "\" names no " +
                 "status (\"" + *name + "\"); Available stands");
    return DependencyStatus::Available;
}

std::optional<std::filesystem::path> FetchFile() {
    auto path = Settings::Current().Path(SettingsKeys::kRemoteConfigFile);
    if (path) return std::move(path).value();
    // An absent setting is the ordinary case and stays silent; another kind of failure is logged.
    // Both end as nullopt, which OfflineRemoteConfig receives in place of a path.
    if (path.kind() != ErrorKind::NotFound) Log::Warning(path.why());
    return std::nullopt;
}

// The holders are built during static initialisation, but their lambdas run only on first use,
// when settings can be loaded. A lambda runs while its holder's lock is held and that mutex is not
// recursive, so it must not ask for its own service, directly or through a constructor it calls.
ServiceHolder<ICloudAnalytics> g_cloudAnalytics([] {
    return std::make_shared<LocalAnalyticsLog>();
});
ServiceHolder<IEngineAnalytics> g_engineAnalytics([] {
    return std::make_shared<OfflineEngineAnalytics>();
});
// The status is read once, when the default is built, and handed over as a value.
ServiceHolder<IDependencyCheck> g_dependencyCheck([] {
    return std::make_shared<OfflineDependencyCheck>(SettingsStatus());
});
ServiceHolder<IRemoteConfig> g_remoteConfig([] {
    return std::make_shared<OfflineRemoteConfig>(InDataFolder(Services::kRemoteConfigFile),
                                                 FetchFile());
});
// The token maker is passed as a function pointer, so this lambda makes no token itself; it only
// tells the service where its file is and how to get one.
ServiceHolder<IPushMessaging> g_pushMessaging([] {
    return std::make_shared<OfflinePushMessaging>(InDataFolder(Services::kPushTokenFile),
                                                  &OfflinePushMessaging::RandomToken);
});
ServiceHolder<IAttribution> g_attribution([] {
    const Settings& s = Settings::Current();
    auto link = s.Object(SettingsKeys::kAttributionDeepLink);
    // Without a usable link the service is built with a null pointer: silently when the entry is
    // absent, after a warning when it is there but cannot be read as an object.
    if (!link && link.kind() != ErrorKind::NotFound) Log::Warning(link.why());
    return std::make_shared<OfflineAttribution>(link ? &*link : nullptr, s.source());
});
ServiceHolder<INetworkReachability> g_reachability([] {
    return std::make_shared<OfflineNetworkReachability>();
});

}  // namespace

// The reference stays good only while the holder, or another owner, keeps the service. A Set call
// can destroy the object behind it, so fetch it anew rather than storing it; the same goes for the
// other accessors that return references.
ICloudAnalytics& Services::CloudAnalytics() {
    return g_cloudAnalytics.Current();
}
IEngineAnalytics& Services::EngineAnalytics() {
    return g_engineAnalytics.Current();
}
IDependencyCheck& Services::DependencyCheck() {
    return g_dependencyCheck.Current();
}
IRemoteConfig& Services::RemoteConfig() {
    return g_remoteConfig.Current();
}
IPushMessaging& Services::PushMessaging() {
    return g_pushMessaging.Current();
}
// Owning the pointer keeps the old service alive across a Set, so its address cannot be reused by
// a new one and comparing pointers tells reliably whether the service was replaced.
std::shared_ptr<IPushMessaging> Services::SharedPushMessaging() {
    return g_pushMessaging.Shared();
}
IAttribution& Services::Attribution() {
    return g_attribution.Current();
}
INetworkReachability& Services::Reachability() {
    return g_reachability.Current();
}

void Services::SetCloudAnalytics(std::shared_ptr<ICloudAnalytics> service) {
    g_cloudAnalytics.Set(std::move(service));
}
void Services::SetEngineAnalytics(std::shared_ptr<IEngineAnalytics> service) {
    g_engineAnalytics.Set(std::move(service));
}
void Services::SetDependencyCheck(std::shared_ptr<IDependencyCheck> service) {
    g_dependencyCheck.Set(std::move(service));
}
void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfig> service) {
    g_remoteConfig.Set(std::move(service));
}
void Services::SetPushMessaging(std::shared_ptr<IPushMessaging> service) {
    g_pushMessaging.Set(std::move(service));
}
void Services::SetAttribution(std::shared_ptr<IAttribution> service) {
    g_attribution.Set(std::move(service));
}
void Services::SetReachability(std::shared_ptr<INetworkReachability> service) {
    g_reachability.Set(std::move(service));
}

// Nothing is rebuilt here: each default comes back at its next access. A service whose last owner
// was its holder is destroyed before the next line runs, including any wait its destructor makes.
void Services::ResetAll() {
    SetCloudAnalytics(nullptr);
    SetEngineAnalytics(nullptr);
    SetDependencyCheck(nullptr);
    SetRemoteConfig(nullptr);
    SetPushMessaging(nullptr);
    SetAttribution(nullptr);
    SetReachability(nullptr);
    LocalNotifications::Reset();
    AuthServices::ResetAll();
}

}  // namespace engine
