/*
 * Spreads the facade's custom events, user properties and tutorial calls over a list of services
 * by assigning its static hooks. A second install replaces the hooks of the first, and an empty
 * list leaves hooks that do nothing.
 */
#include "game/analytics/IAnalyticsSink.h"

namespace Game {

void InstallAnalyticsSinks(std::vector<std::shared_ptr<IAnalyticsSink>> sinks) {
    // The hooks hold this list jointly; its entries are called unchecked, so none may be null.
    auto shared = std::make_shared<std::vector<std::shared_ptr<IAnalyticsSink>>>(std::move(sinks));
    AnalyticsManager::LogCustomEventImpl = [shared](const std::string& name,
                                                    const AnalyticsManager::Parameters& p) {
        for (auto& s : *shared) s->LogCustomEvent(name, p);
    };
    AnalyticsManager::LogUserPropertiesImpl = [shared](const std::string& name,
                                                       const std::string& value) {
        for (auto& s : *shared) s->LogUserProperty(name, value);
    };
    AnalyticsManager::LogTutorialStartImpl = [shared] {
        for (auto& s : *shared) s->LogTutorialStart();
    };
    AnalyticsManager::LogTutorialCompleteImpl = [shared] {
        for (auto& s : *shared) s->LogTutorialComplete();
    };
}

}  // namespace Game
