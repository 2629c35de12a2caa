#pragma once
#include <memory>
#include <string>

#include "engine/services/IAttribution.h"

namespace engine {

class JsonNode;
class ServiceWorker;

// Install attribution without a server: the deep link is the object the settings give
// (SettingsKeys::kAttributionDeepLink), else empty, reported from a worker thread. Of that
// object only the known keys with text values are taken: an unknown key is ignored, a value of
// another type is logged with its key and left out.
class OfflineAttribution : public IAttribution {
  public:
    OfflineAttribution(const JsonNode* deepLink, const std::string& source);
    ~OfflineAttribution() override;

    void Connect(const std::string& apiKey) override;
    void RequestDeferredDeepLink(DeepLinkHandler handler) override;
    std::string ClientName() const override { return "OfflineAttribution"; }
    // Nothing to send to: the event becomes a debug log line ("attribution: NAME k=v ...").
    void TrackEvent(const std::string& name, const Values& values) override;

    bool connected() const { return m_connected; }
    void WaitIdle();

  private:
    DeepLink m_deepLink;
    bool m_connected = false;
    std::unique_ptr<ServiceWorker> m_worker;
};

}  // namespace engine
