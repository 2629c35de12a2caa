/*
 * Answers deep-link requests from the settings and turns tracked events into log lines. The
 * constructor filters the link's entries once; each request then passes a copy through the worker
 * to MainThreadHandoff, so the handler runs when the main thread drains that queue, not inside the
 * request.
 */
#include "engine/services/OfflineAttribution.h"

#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/SettingsKeys.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ServiceWorker.h"

namespace engine {

bool IAttribution::KnownKey(const std::string& key) {
    for (const char* known :
         {kClicked, kFirstLaunch, kAdNetwork, kCampaignId, kAdvertisingId, kDeepLinkUrl}) {
        if (key == known) return true;
    }
    return false;
}

OfflineAttribution::OfflineAttribution(const JsonNode* deepLink, const std::string& source)
    : m_worker(std::make_unique<ServiceWorker>()) {
    if (!deepLink) return;
    for (const auto& [key, value] : deepLink->fields()) {
        if (!KnownKey(key)) continue;
        std::string text;
        if (value.Read(text) != JsonNode::Fit::Ok) {
            Log::Warning(source + ": the entry \"" + SettingsKeys::kAttributionDeepLink + "." +
                         key + "\" is not a text; it is left out");
            continue;
        }
        m_deepLink[key] = text;
    }
}

OfflineAttribution::~OfflineAttribution() {
    m_worker.reset();
}

void OfflineAttribution::Connect(const std::string& apiKey) {
    // Nothing to reach; an empty key is what a deployment without one gives.
    m_connected = !apiKey.empty();
}

void OfflineAttribution::RequestDeferredDeepLink(DeepLinkHandler handler) {
    if (!handler) return;
    // The link is captured by value, so the handler's answer does not depend on this object still
    // existing when the main thread runs it.
    m_worker->Post([link = m_deepLink, handler = std::move(handler)] {
        MainThreadHandoff::Post([link, handler] { handler(link); });
    });
}

void OfflineAttribution::TrackEvent(const std::string& name, const Values& values) {
    std::string line = "attribution: " + name;
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    Log::Debug(line);
}

// Waits for the worker only: a handler whose answer was handed over still needs
// MainThreadHandoff::RunPending to run.
void OfflineAttribution::WaitIdle() {
    m_worker->WaitIdle();
}

}  // namespace engine
