#pragma once
#include <string>

#include "engine/services/ICloudAnalytics.h"

namespace engine {

// Offline: each call becomes one debug line of the log ("cloud analytics: event NAME (...)").
class OfflineCloudAnalytics : public ICloudAnalytics {
  public:
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogTutorialBegin() override;
    void LogTutorialComplete() override;
};

}  // namespace engine
