#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/AnalyticsManager.h"

namespace Game {

// An analytics service as the service wiring sees it: what it is told of custom events, user
// properties and the tutorial.
class IAnalyticsSink {
  public:
    virtual ~IAnalyticsSink() = default;
    virtual void LogCustomEvent(const std::string& name,
                                const AnalyticsManager::Parameters& parameters) = 0;
    virtual void LogUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogTutorialStart() = 0;
    virtual void LogTutorialComplete() = 0;
};

// Installs the facade's wired sinks (user properties, custom events, tutorial start and
// complete) so that each call reaches every given sink, in order.
void InstallAnalyticsSinks(std::vector<std::shared_ptr<IAnalyticsSink>> sinks);

}  // namespace Game
