/*
 * Writes each analytics call as one debug log line and keeps no state, so the calls can come in
 * whatever order. Tutorial begin and complete are not paired or checked against each other.
 */
#include "engine/services/OfflineCloudAnalytics.h"

#include "engine/Log.h"

namespace engine {

void OfflineCloudAnalytics::LogEvent(const std::string& name,
                                     const AnalyticsParameters& parameters) {
    Log::Debug("cloud analytics: event " + name + " (" + DescribeParameters(parameters) + ")");
}
void OfflineCloudAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Log::Debug("cloud analytics: user property " + name + " = " + value);
}
void OfflineCloudAnalytics::LogTutorialBegin() {
    Log::Debug("cloud analytics: tutorial begin");
}
void OfflineCloudAnalytics::LogTutorialComplete() {
    Log::Debug("cloud analytics: tutorial complete");
}

}  // namespace engine
