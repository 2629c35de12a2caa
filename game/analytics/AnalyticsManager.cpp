#include "game/analytics/AnalyticsManager.h"

namespace Game {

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

void AnalyticsManager::Reset() {
    LogCurrentScreenImpl = nullptr;
    LogUserPropertiesImpl = nullptr;
    LogCustomEventImpl = nullptr;
    LogTutorialStartImpl = nullptr;
    LogTutorialCompleteImpl = nullptr;
    LogLevelUpImpl = nullptr;
    LogEarnCurrencyImpl = nullptr;
    LogConsumeCurrencyImpl = nullptr;
}

}  // namespace Game
