#pragma once
#include <string>
#include <vector>

#include "engine/OfflineAdProvider.h"
#include "game/services/AdFactory.h"
#include "game/services/IAdManager.h"

namespace game_test {

// An ad provider for tests: every show answers at once (inside the frame the facade hands over)
// with the answer of its offline provider, which records the placements shown. Readiness is
// set by the test; banner calls are recorded.
class FakeAdManager : public Game::IAdManager {
  public:
    engine::OfflineAdProvider answers;
    bool rewardedReady = true;
    bool interstitialReady = true;
    std::string name = "FakeAdManager";
    // Every operation called, in order ("Init", "ShowRewardedAds <placement>", ...).
    std::vector<std::string> calls;

    void SetAnswer(engine::OfflineAdProvider::Answer answer) { answers.SetAnswer(answer); }
    const std::vector<std::string>& shownPlacements() const { return answers.shownPlacements(); }

    void Init() override { calls.push_back("Init"); }
    void Destroy() override { calls.push_back("Destroy"); }
    void OnApplicationPause(bool paused) override {
        calls.push_back(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
    }
    bool ShowBannerAd(const std::string& placement) override {
        calls.push_back("ShowBannerAd " + placement);
        return true;
    }
    bool LoadBannerAd() override { return true; }
    bool HasBannerView() override { return true; }
    bool RemoveBannerView() override { return true; }
    int GetBannerHeight() override { return 77; }

    engine::Block ShowInterstitialAds(std::string placement,
                                      Game::Ads::OnFinish OnFinish) override {
        calls.push_back("ShowInterstitialAds " + placement);
        return Answer(std::move(placement), std::move(OnFinish), this);
    }
    void PreLoadInterstitialAds(const std::vector<std::string>& placements) override {
        for (auto& p : placements) calls.push_back("PreLoadInterstitialAds " + p);
    }
    bool IsInterstitialAdsAvaliable(const std::string&) override { return interstitialReady; }

    engine::Block ShowRewardedAds(std::string placement, Game::Ads::OnFinish OnFinish) override {
        calls.push_back("ShowRewardedAds " + placement);
        return Answer(std::move(placement), std::move(OnFinish), this);
    }
    void PreLoadRewardedAd(const std::vector<std::string>& placements) override {
        for (auto& p : placements) calls.push_back("PreLoadRewardedAd " + p);
    }
    bool IsRewardViedoAvaliable(const std::string&) override { return rewardedReady; }

    std::string ToString() const override { return name; }

  private:
    static engine::Block Answer(std::string placement, Game::Ads::OnFinish OnFinish,
                                FakeAdManager* self) {
        self->answers.ShowRewardedAd(placement, [&](engine::OfflineAdProvider::Answer a) {
            if (OnFinish) OnFinish(static_cast<Game::Ads::RewardResult>(a));
        });
        co_return;
    }
};

// The fake installed as the facade's main provider (installed on the first call after the
// facade was reset; needs a current engine).
inline FakeAdManager& FakeAds() {
    auto* ads = Game::AdFactory::Instance();
    if (auto* fake = dynamic_cast<FakeAdManager*>(ads->mainAdManager())) return *fake;
    ads->Init(std::make_shared<FakeAdManager>());
    return *dynamic_cast<FakeAdManager*>(ads->mainAdManager());
}

}  // namespace game_test
