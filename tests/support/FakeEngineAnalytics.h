/*
 * Keeps custom events in call order for a test to read back, or throws while `throws` is set.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/IEngineAnalytics.h"

namespace testing_support {

// The engine's analytics, recording each custom event's name and parameters.
class FakeEngineAnalytics : public engine::IEngineAnalytics {
  public:
    void CustomEvent(const std::string& name, const engine::AnalyticsParameters& p) override {
        // Thrown before the event is stored, so `events` holds only calls that succeeded.
        if (throws) throw std::runtime_error("engine analytics unavailable");
        events.push_back({name, p});
    }
    struct Event {
        std::string name;
        engine::AnalyticsParameters parameters;
    };
    bool throws = false;
    std::vector<Event> events;
};

}  // namespace testing_support
