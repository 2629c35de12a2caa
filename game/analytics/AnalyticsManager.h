#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // Empties every sink (tests).
    static void Reset();
};

}  // namespace Game
