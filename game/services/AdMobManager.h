#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdSdk.h"
#include "game/services/IAdManager.h"

namespace Game {

// The ad provider over the mobile advertising SDK: at most one loaded ad of each kind (rewarded,
// interstitial), shown from a frame-stepped routine that loads on demand with at most two
// attempts, and banners. The SDK calls back on its own thread: a load result is handed to the
// main thread through the main-thread dispatcher (it stores the ad, then the load state), and an
// ad's events only set the atomic flags that the show routines poll each frame. The routines and
// every other operation run on the main thread.
class AdMobManager : public IAdManager {
  public:
    using AdsLoadState = Ads::AdsLoadState;

    // The ad app id and the default units, which are settings of the deployment.
    AdMobManager(std::shared_ptr<engine::IAdSdk> sdk, std::string AppId,
                 std::string DefaultRewaredPlacement, std::string DefaultIterstitialPlacement,
                 std::string DefaultBannerPlacement);
    ~AdMobManager() override;

    void Init() override;
    void Destroy() override {}
    void OnApplicationPause(bool) override {}

    bool ShowBannerAd(const std::string& placement) override;
    bool LoadBannerAd() override { return false; }
    bool HasBannerView() override { return m_bannerView != nullptr; }
    bool RemoveBannerView() override;
    int GetBannerHeight() override;

    engine::Block ShowInterstitialAds(std::string placement, Ads::OnFinish OnFinish) override;
    void PreLoadInterstitialAds(const std::vector<std::string>& placements) override;
    bool IsInterstitialAdsAvaliable(const std::string& placement) override;

    engine::Block ShowRewardedAds(std::string placement, Ads::OnFinish OnFinish) override;
    void PreLoadRewardedAd(const std::vector<std::string>& placements) override;
    bool IsRewardViedoAvaliable(const std::string& placement) override;

    std::string ToString() const override { return "AdMobManager"; }

    AdsLoadState loadState_rewardedAds() const;
    AdsLoadState loadState_interstitialAds() const;

    // Seconds one load attempt of a show is given, and the attempts a show makes.
    static constexpr float kLoadWaitSeconds = 2.0f;
    static constexpr int kLoadAttempts = 2;
    // Seconds waited before a show looks for its ad.
    static constexpr float kShowWaitSeconds = 1.0f;

    static inline std::string _appId;
    static inline std::string _defaultRewaredPlacement;
    static inline std::string _defaultIterstitialPlacement;
    static inline std::string _defaultBannerPlacement;

    // What one kind of ad keeps; shared with the SDK's callbacks, which hold it weakly.
    struct Slot;

  private:
    void Load(const std::shared_ptr<Slot>& slot, const std::string& unit);
    engine::Block ShowRoutine(std::shared_ptr<Slot> slot, std::string placement,
                              Ads::OnFinish OnFinish);

    std::shared_ptr<engine::IAdSdk> m_sdk;
    std::shared_ptr<Slot> m_rewarded;
    std::shared_ptr<Slot> m_interstitial;
    std::shared_ptr<engine::AdSdkBanner> m_bannerView;
};

}  // namespace Game
