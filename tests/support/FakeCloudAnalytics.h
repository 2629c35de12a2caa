#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/ICloudAnalytics.h"

namespace testing_support {

// Cloud analytics that records every call in order ("event NAME", "property NAME=VALUE",
// "tutorial begin", "tutorial complete") with each event's parameters; `throws` makes every
// call throw, as a failing SDK would.
class FakeCloudAnalytics : public engine::ICloudAnalytics {
  public:
    void LogEvent(const std::string& name, const engine::AnalyticsParameters& p) override {
        Call("event " + name);
        parameters.push_back(p);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Call("property " + name + "=" + value);
    }
    void LogTutorialBegin() override { Call("tutorial begin"); }
    void LogTutorialComplete() override { Call("tutorial complete"); }

    bool throws = false;
    std::vector<std::string> calls;
    std::vector<engine::AnalyticsParameters> parameters;

  private:
    void Call(std::string what) {
        if (throws) throw std::runtime_error("analytics unavailable");
        calls.push_back(std::move(what));
    }
};

}  // namespace testing_support
