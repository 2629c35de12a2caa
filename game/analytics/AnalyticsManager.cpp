/*
 * Passes analytics calls on to replaceable static functions, and does nothing for a call whose
 * function has not been set. Ad revenue takes a longer path: it goes out as two service events
 * with the amount in micros, then as two attribution events with the amount as decimal text. Reset
 * empties the functions and the ad platform name.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/Log.h"
#include "engine/services/Services.h"

namespace Game {

// These start empty, so until something assigns them the matching Log calls have no effect.
std::function<void(const std::string&)> AnalyticsManager::LogCurrentScreenImpl;
std::function<void(const std::string&, const std::string&)> AnalyticsManager::LogUserPropertiesImpl;
std::function<void(const std::string&, const AnalyticsManager::Parameters&)>
    AnalyticsManager::LogCustomEventImpl;
std::function<void()> AnalyticsManager::LogTutorialStartImpl;
std::function<void()> AnalyticsManager::LogTutorialCompleteImpl;
std::function<void(const std::string&, int32_t)> AnalyticsManager::LogLevelUpImpl;
std::function<void(const std::string&, int32_t, const std::string&)>
    AnalyticsManager::LogEarnCurrencyImpl;
std::function<void(const std::string&, int32_t, const std::string&)>
    AnalyticsManager::LogConsumeCurrencyImpl;

void AnalyticsManager::LogCustomEvent(const std::string& name, const Parameters& parameterValue) {
    // The test is needed because calling an empty std::function throws std::bad_function_call; the
    // other forwarding methods test for the same reason.
    if (LogCustomEventImpl) LogCustomEventImpl(name, parameterValue);
}
void AnalyticsManager::LogUserProperties(const std::string& name, const std::string& property) {
    if (LogUserPropertiesImpl) LogUserPropertiesImpl(name, property);
}
void AnalyticsManager::LogCurrentScreen(const std::string& name) {
    if (LogCurrentScreenImpl) LogCurrentScreenImpl(name);
}
void AnalyticsManager::LogTutorialStart() {
    if (LogTutorialStartImpl) LogTutorialStartImpl();
}
void AnalyticsManager::LogTutorialComplete() {
    if (LogTutorialCompleteImpl) LogTutorialCompleteImpl();
}
void AnalyticsManager::LogLevelUp(const std::string& character, int32_t level) {
    if (LogLevelUpImpl) LogLevelUpImpl(character, level);
}
void AnalyticsManager::LogEarnCurrency(const std::string& currency, int32_t amount,
                                       const std::string& source) {
    if (LogEarnCurrencyImpl) LogEarnCurrencyImpl(currency, amount, source);
}
void AnalyticsManager::LogConsumeCurrency(const std::string& currency, int32_t amount,
                                          const std::string& item) {
    if (LogConsumeCurrencyImpl) LogConsumeCurrencyImpl(currency, amount, item);
}

// A new static hook has to be cleared here too, or it would outlive the reset.
void AnalyticsManager::Reset() {
    LogCurrentScreenImpl = nullptr;
    LogUserPropertiesImpl = nullptr;
    LogCustomEventImpl = nullptr;
    LogTutorialStartImpl = nullptr;
    LogTutorialCompleteImpl = nullptr;
    LogLevelUpImpl = nullptr;
    LogEarnCurrencyImpl = nullptr;
    LogConsumeCurrencyImpl = nullptr;
    LogServiceEventImpl = nullptr;
    AdPlatformName.clear();
}

}  // namespace Game

namespace Game {

std::function<void(const std::string&, const AnalyticsManager::Parameters&)>
    AnalyticsManager::LogServiceEventImpl;
std::string AnalyticsManager::AdPlatformName;

namespace {

// Micros as a decimal number of currency units, without trailing zeros: 12000 -> "0.012".
std::string DecimalText(int64_t micros) {
    const bool negative = micros < 0;
    // Negating the smallest int64_t directly would overflow. Adding 1 first, negating, and adding
    // the 1 back as unsigned gives the right magnitude: -5 becomes -4, then 4, then 5.
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(-(micros + 1)) + 1 : static_cast<uint64_t>(micros);
    std::string text = std::to_string(magnitude / 1000000);
    std::string fraction = std::to_string(magnitude % 1000000);
    // Restores the leading zeros lost by to_string: 12000 leaves "12000", padded to "012000", and
    // trimmed below to "012".
    fraction.insert(0, 6 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Whole amounts get no point: 2000000 gives "2", and 0 gives "0".
    if (!fraction.empty()) text += "." + fraction;
    // The sign is put back last, so -1500000 gives "-1.5" and -500000 gives "-0.5".
    return negative ? "-" + text : text;
}

}  // namespace

void AnalyticsManager::LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                                     const std::string& adFormat,
                                     const engine::AdSdkValue& adValue) {
    // The two destinations have separate try blocks, so a standard exception from the service
    // events is logged and the attribution events are still tried.
    try {
        if (LogServiceEventImpl) {
            // Both events carry the same details and differ only in the key that holds the amount.
            auto parameters = [&](const char* valueName) {
                return Parameters{
                    {"ad_platform", AdPlatformName},    {"ad_source", adSource},
                    {"ad_unit_name", adUnitName},       {"ad_format", adFormat},
                    {"currency", adValue.currencyCode}, {valueName, adValue.valueMicros}};
            };
            LogServiceEventImpl("ad_impression", parameters("value"));
            LogServiceEventImpl("ad_is_lifetime_revenue", parameters("lifetime_value"));
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error logging ad revenue: ") + error.what());
    }
    // Taken outside the try block so that the handler can still name the client.
    engine::IAttribution& attribution = engine::Services::Attribution();
    try {
        const engine::IAttribution::Values values{{"value", DecimalText(adValue.valueMicros)}};
        // If this call throws, the second event is skipped, as both share one try block.
        attribution.TrackEvent("ad_is_lifetime_revenue", values);
        attribution.TrackEvent("ad_is_impression", values);
    } catch (const std::exception& error) {
        engine::Log::Error("The attribution client " + attribution.ClientName() +
                           " could not report ad revenue: " + error.what());
    }
}

}  // namespace Game
