#pragma once
#include <string>

#include "engine/services/IEngineAnalytics.h"

namespace engine {

// Offline: one debug line of the log per event ("engine analytics: NAME (...)").
class OfflineEngineAnalytics : public IEngineAnalytics {
  public:
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

}  // namespace engine
