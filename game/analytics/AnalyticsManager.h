#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdSdk.h"

namespace Game {

// The game's analytics facade: custom events (a name and named parameters) and user
// properties. It talks to no service itself: each operation calls a replaceable sink, which
// the service wiring installs at start-up, and does nothing while none is installed.
// Parameter values are texts, 32-bit ints, 32-bit floats, on/off values or enumeration values
// (registered in engine::EnumTable); the sinks convert them. Main thread.
class AnalyticsManager {
  public:
    // Parameters in the order they were given.
    using Parameters = std::vector<std::pair<std::string, std::any>>;

    static std::function<void(const std::string&)> LogCurrentScreenImpl;
    static std::function<void(const std::string&, const std::string&)> LogUserPropertiesImpl;
    static std::function<void(const std::string&, const Parameters&)> LogCustomEventImpl;
    static std::function<void()> LogTutorialStartImpl;
    static std::function<void()> LogTutorialCompleteImpl;
    static std::function<void(const std::string&, int32_t)> LogLevelUpImpl;
    static std::function<void(const std::string&, int32_t, const std::string&)> LogEarnCurrencyImpl;
    static std::function<void(const std::string&, int32_t, const std::string&)>
        LogConsumeCurrencyImpl;

    static void LogCustomEvent(const std::string& name, const Parameters& parameterValue);
    static void LogUserProperties(const std::string& name, const std::string& property);
    static void LogCurrentScreen(const std::string& name);
    static void LogTutorialStart();
    static void LogTutorialComplete();
    static void LogLevelUp(const std::string& character, int32_t level);
    static void LogEarnCurrency(const std::string& currency, int32_t amount,
                                const std::string& source);
    static void LogConsumeCurrency(const std::string& currency, int32_t amount,
                                   const std::string& item);

    // An ad's paid value, reported straight to the analytics service (LogServiceEventImpl) as
    // "ad_impression" and "ad_is_lifetime_revenue", then to the attribution service
    // (engine::Services::Attribution) as
    // "ad_is_lifetime_revenue" and "ad_is_impression". A failing step (a thrown exception) is
    // logged and the other still runs.
    static void LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                              const std::string& adFormat, const engine::AdSdkValue& adValue);
    // The analytics service's own event call (parameters may hold 64-bit ints); none: skipped.
    static std::function<void(const std::string&, const Parameters&)> LogServiceEventImpl;
    // The ad network's name sent as "ad_platform" (a setting of the deployment).
    static std::string AdPlatformName;

    // Empties every sink (tests).
    static void Reset();
};

}  // namespace Game
