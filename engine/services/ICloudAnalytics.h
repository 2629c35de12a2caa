#pragma once
#include <string>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

// The cloud analytics service: events with typed parameters, user properties and its standard
// tutorial events. Calls return at once (the service sends in the background). Main thread.
class ICloudAnalytics {
  public:
    virtual ~ICloudAnalytics() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogTutorialBegin() = 0;
    virtual void LogTutorialComplete() = 0;
};

}  // namespace engine
