#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// The install-attribution service: connected with the deployment's API key, it reports the
// deferred deep link of the install as a map of texts. The handler runs on the main thread
// (handed over through MainThreadHandoff).
class IAttribution {
  public:
    using DeepLink = std::map<std::string, std::string>;
    using DeepLinkHandler = std::function<void(const DeepLink& data)>;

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

    static bool KnownKey(const std::string& key);
};

}  // namespace engine
