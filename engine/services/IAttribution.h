#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The install-attribution service: connected with the deployment's API key, it reports the
// deferred deep link of the install as a map of texts. The handler runs on the main thread
// (handed over through MainThreadHandoff). The game also reports named events with text values
// (TrackEvent); a failure to send is thrown (std::exception) for the caller to log.
class IAttribution {
  public:
    using DeepLink = std::map<std::string, std::string>;
    using DeepLinkHandler = std::function<void(const DeepLink& data)>;
    using Values = std::vector<std::pair<std::string, std::string>>;

    // The keys of a deep link ("true" for the two flags).
    static constexpr const char* kClicked = "clicked";
    static constexpr const char* kFirstLaunch = "first_launch";
    static constexpr const char* kAdNetwork = "ad_network";
    static constexpr const char* kCampaignId = "campaign_id";
    static constexpr const char* kAdvertisingId = "advertising_id";
    static constexpr const char* kDeepLinkUrl = "deep_link";

    virtual ~IAttribution() = default;
    virtual void Connect(const std::string& apiKey) = 0;
    virtual void RequestDeferredDeepLink(DeepLinkHandler handler) = 0;
    // How the client names itself in messages.
    virtual std::string ClientName() const = 0;
    // Main thread.
    virtual void TrackEvent(const std::string& name, const Values& values) = 0;

    static bool KnownKey(const std::string& key);
};

}  // namespace engine
