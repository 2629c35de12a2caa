#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/IAttribution.h"

namespace testing_support {

// Install attribution that records the key it was connected with, answers each deep-link
// request with `deepLink` when the test calls Answer(), and records each event as
// "NAME k=v ..." (or throws when `fails`).
class FakeAttribution : public engine::IAttribution {
  public:
    std::string ClientName() const override { return "TestAttribution"; }
    void TrackEvent(const std::string& name, const Values& values) override {
        if (fails) throw std::runtime_error("offline");
        std::string line = name;
        for (const auto& [k, v] : values) line += " " + k + "=" + v;
        events.push_back(line);
    }
    void Connect(const std::string& apiKey) override { connectedWith.push_back(apiKey); }
    void RequestDeferredDeepLink(DeepLinkHandler handler) override {
        waiting.push_back(std::move(handler));
    }
    void Answer() {
        auto now = std::move(waiting);
        waiting.clear();
        for (auto& h : now) h(deepLink);
    }

    DeepLink deepLink;
    std::vector<std::string> connectedWith;
    std::vector<DeepLinkHandler> waiting;
    bool fails = false;
    std::vector<std::string> events;
};

}  // namespace testing_support
