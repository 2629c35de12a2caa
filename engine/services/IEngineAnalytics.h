#pragma once
#include <string>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

// The engine's own analytics service: custom events with their parameters as given. Main
// thread.
class IEngineAnalytics {
  public:
    virtual ~IEngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace engine
