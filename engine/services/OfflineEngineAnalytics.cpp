/*
 * Turns a custom event into one debug log line, with its parameters put into text by
 * DescribeParameters.
 */
#include "engine/services/OfflineEngineAnalytics.h"

#include "engine/Log.h"

namespace engine {

void OfflineEngineAnalytics::CustomEvent(const std::string& name,
                                         const AnalyticsParameters& parameters) {
    Log::Debug("engine analytics: " + name + " (" + DescribeParameters(parameters) + ")");
}

}  // namespace engine
