#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "game/services/AdTypes.h"
#include "game/services/IAdManager.h"

namespace Game {

// The one entry point through which the game shows ads. A show raises OnBeforeAdShow, waits
// one real second, lets a provider show the ad, reports exactly one RewardResult, then raises
// OnAfterAdShow and OnAdResult. It holds a main provider (installed once) and room for a
// fallback. The facade is a component on the object "AdFactory", kept across scene loads, that
// hosts the show routines. Main thread only.
//
// The events are the facade's for the whole process (there is one facade): they outlive the
// component, so the game's cover stays subscribed when the facade is made again.
class AdFactory : public engine::Behaviour {
  public:
    using AdType = Ads::AdType;
    using RewardResult = Ads::RewardResult;
    using AdsLoadState = Ads::AdsLoadState;
    using FallbackHandle = Ads::FallbackHandle;
    using AdManagerType = Ads::AdManagerType;
    using OnFinish = Ads::OnFinish;

    // Real seconds waited before every show (and once more without a provider or a network).
    static constexpr float FixedLoadingTime = 1.0f;

    static inline engine::Event<> OnBeforeAdShow;
    static inline engine::Event<> OnAfterAdShow;
    static inline engine::Event<AdType, const std::string&, const std::string&> OnAdRequestToShow;
    static inline engine::Event<AdType, RewardResult, const std::string&, const std::string&>
        OnAdResult;
    static inline engine::Event<AdType, const std::string&, const std::string&> OnAdClick;
    static inline engine::Event<AdType, const std::string&, const std::string&> OnAdImpress;
    static inline engine::Event<AdType, const std::string&, const std::string&> OnAdShowSuccess;

    // The facade, made on first use (needs a current engine).
    static AdFactory* Instance();

    // Installs the main provider once; later calls change nothing.
    void Init(std::shared_ptr<IAdManager> provider);
    // Sets the fallback provider and initialises it.
    void AddFallbackAdmanager(std::shared_ptr<IAdManager> provider);
    bool CheckInit() const { return m_mainAdManager != nullptr; }
    static bool IsInternetAvaliable();

    FallbackHandle fallbackHandle = FallbackHandle::DontFallback;

    std::shared_ptr<engine::Routine> ShowRewardedAds(OnFinish onFinish,
                                                     const std::string& placement,
                                                     const std::string& analysicData);
    std::shared_ptr<engine::Routine> ShowInterstitialAds(OnFinish onFinish,
                                                         const std::string& placement,
                                                         const std::string& analysicData);

    void PreLoadRewardedAd(const std::vector<std::string>& placements,
                           AdManagerType adManagerType = AdManagerType::Main);
    void PreLoadInterstitialAds(const std::vector<std::string>& placements,
                                AdManagerType adManagerType = AdManagerType::Main);
    bool IsRewardViedoAvaliabale(const std::string& placement,
                                 const std::function<void(bool)>& OnAdLoaded = nullptr,
                                 AdManagerType adManagerType = AdManagerType::Main);
    bool IsInterstitialAdsAvaliable(const std::string& placement,
                                    AdManagerType adManagerType = AdManagerType::Main);

    bool ShowBannerAd(const std::string& placement);
    bool LoadBannerAd();
    bool HasBannerView();
    bool RemoveBannerView();
    int GetBannerHeight();

    // For a provider to report a click or an impression.
    void DoOnRewardAdClick(const std::string& placement);
    void DoOnRewardAdImpress(const std::string& placement);
    void DoOnIntertistialAdClick(const std::string& placement);
    void DoOnIntertistialAdImpress(const std::string& placement);

    const std::string& lastRewardAdAnalysicData() const { return m_lastRewardAdAnalysicData; }
    const std::string& lastIntertistialAdAnalysicData() const {
        return m_lastIntertistialAdAnalysicData;
    }
    IAdManager* mainAdManager() const { return m_mainAdManager.get(); }

    // The game's cover around an ad: the overall volume goes to 0 and the loading overlay shows
    // on OnBeforeAdShow; both are undone on OnAfterAdShow. The hooks show and leave an overlay
    // page by name (none: only the volume changes). Installing again replaces the cover.
    static void InstallGameCover(std::function<void(const std::string&)> showOverlay,
                                 std::function<void(const std::string&)> leaveOverlay);
    static void RemoveGameCover();

    // No listeners, and the live facade without providers (tests).
    static void ResetStatics();

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    engine::Block ShowRoutine(AdType type, OnFinish onFinish, std::string placement,
                              std::string analysicData);
    // The provider a show goes to: the main one unless it has nothing ready and the policy
    // allows a fallback that has.
    IAdManager* ChooseProvider(AdType type, const std::string& placement);

    std::shared_ptr<IAdManager> m_mainAdManager;
    std::shared_ptr<IAdManager> m_fallbackAdManager;
    std::string m_lastRewardAdAnalysicData;
    std::string m_lastIntertistialAdAnalysicData;

    static inline engine::Handle<AdFactory> s_instance;
};

}  // namespace Game
