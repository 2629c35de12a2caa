#pragma once
#include <string>
#include <vector>

#include "engine/services/IAttribution.h"

namespace testing_support {

// Install attribution that records the key it was connected with and answers each deep-link
// request with `deepLink` when the test calls Answer().
class FakeAttribution : public engine::IAttribution {
  public:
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
};

}  // namespace testing_support
