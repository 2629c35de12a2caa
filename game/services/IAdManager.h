#pragma once
#include <string>
#include <vector>

#include "engine/Block.h"
#include "game/services/AdTypes.h"

namespace Game {

// An ad provider behind the ad facade. A placement is a provider-specific ad unit name; the
// empty text means the provider's default unit of that kind. Main thread.
class IAdManager {
  public:
    virtual ~IAdManager() = default;

    virtual void Init() = 0;
    virtual void Destroy() = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;

    virtual bool ShowBannerAd(const std::string& placement) = 0;
    virtual bool LoadBannerAd() = 0;
    virtual bool HasBannerView() = 0;
    virtual bool RemoveBannerView() = 0;
    // Pixels.
    virtual int GetBannerHeight() = 0;

    // A routine that ends after calling OnFinish once.
    virtual engine::Block ShowInterstitialAds(std::string placement, Ads::OnFinish OnFinish) = 0;
    virtual void PreLoadInterstitialAds(const std::vector<std::string>& placements) = 0;
    virtual bool IsInterstitialAdsAvaliable(const std::string& placement) = 0;

    // A routine that ends after calling OnFinish once.
    virtual engine::Block ShowRewardedAds(std::string placement, Ads::OnFinish OnFinish) = 0;
    virtual void PreLoadRewardedAd(const std::vector<std::string>& placements) = 0;
    virtual bool IsRewardViedoAvaliable(const std::string& placement) = 0;

    // How the provider names itself in the log.
    virtual std::string ToString() const = 0;
};

}  // namespace Game
