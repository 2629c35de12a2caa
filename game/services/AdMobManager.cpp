#include "game/services/AdMobManager.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Screen.h"
#include "utility/singletons/MainThreadDispatcher.h"

namespace Game {

using engine::AdSdkAd;
using engine::AdSdkFormat;
using Dispatcher = QuillbeamGames::MainThreadDispatcher;

struct AdMobManager::Slot {
    AdSdkFormat format;
    std::string label;  // "Rewarded" or "Interstitial", for the log
    // Main thread.
    std::shared_ptr<AdSdkAd> ad;
    uint64_t loadGeneration = 0;
    // Written by the SDK's thread (through the dispatcher for loads), polled by the routines.
    std::atomic<AdsLoadState> loadState{AdsLoadState::Exception};
    std::atomic<bool> isClose{false};
    std::atomic<bool> isShowFailed{false};
    std::atomic<bool> isShowed{false};

    Slot(AdSdkFormat f, std::string l) : format(f), label(std::move(l)) {}
};

namespace {

// The ad's events: logs, and the flags the show routine waits on. Set before the ad is shown;
// they run on the SDK's thread.
void Subscribe(AdSdkAd& ad, const std::shared_ptr<AdMobManager::Slot>& slot,
               const std::string& label) {
    std::weak_ptr<AdMobManager::Slot> weak = slot;
    ad.OnAdPaid = [label](const engine::AdSdkValue& value) {
        engine::Log::Info(label + " ad paid " + std::to_string(value.valueMicros) + " " +
                          value.currencyCode);
    };
    ad.OnAdClicked = [label] { engine::Log::Info(label + " ad clicked."); };
    ad.OnAdImpressionRecorded = [label] { engine::Log::Info(label + " ad impression recorded."); };
    ad.OnAdFullScreenContentOpened = [label] {
        engine::Log::Info(label + " ad full screen content opened.");
    };
    ad.OnAdFullScreenContentClosed = [weak] {
        if (auto s = weak.lock()) {
            s->loadState = Ads::AdsLoadState::Complete;
            s->isClose = true;
        }
    };
    ad.OnAdFullScreenContentFailed = [weak, label](const engine::AdSdkError& error) {
        engine::Log::Error(label + " ad failed to show: " + error.message);
        if (auto s = weak.lock()) s->isShowFailed = true;
    };
}

}  // namespace

AdMobManager::AdMobManager(std::shared_ptr<engine::IAdSdk> sdk, std::string AppId,
                           std::string DefaultRewaredPlacement,
                           std::string DefaultIterstitialPlacement,
                           std::string DefaultBannerPlacement)
    : m_sdk(std::move(sdk)),
      m_rewarded(std::make_shared<Slot>(AdSdkFormat::Rewarded, "Rewarded")),
      m_interstitial(std::make_shared<Slot>(AdSdkFormat::Interstitial, "Interstitial")) {
    _appId = std::move(AppId);
    _defaultRewaredPlacement = std::move(DefaultRewaredPlacement);
    _defaultIterstitialPlacement = std::move(DefaultIterstitialPlacement);
    _defaultBannerPlacement = std::move(DefaultBannerPlacement);
}

AdMobManager::~AdMobManager() {
    for (auto* slot : {m_rewarded.get(), m_interstitial.get()})
        if (slot->ad) slot->ad->Destroy();
    if (m_bannerView) m_bannerView->Destroy();
}

void AdMobManager::Init() {
    // The SDK's load results come back through the dispatcher: it has to exist before then.
    Dispatcher::Instance();
    m_sdk->Initialize(nullptr);
}

AdMobManager::AdsLoadState AdMobManager::loadState_rewardedAds() const {
    return m_rewarded->loadState;
}
AdMobManager::AdsLoadState AdMobManager::loadState_interstitialAds() const {
    return m_interstitial->loadState;
}

void AdMobManager::Load(const std::shared_ptr<Slot>& slot, const std::string& unit) {
    if (slot->ad) slot->ad->Destroy();
    slot->ad.reset();
    // A result of an earlier load that comes late is dropped: only the latest load counts.
    const uint64_t generation = ++slot->loadGeneration;
    std::weak_ptr<Slot> weak = slot;
    m_sdk->Load(slot->format, unit,
                [weak, generation](std::shared_ptr<AdSdkAd> ad, const engine::AdSdkError* error) {
                    // On the SDK's thread: the ad is stored on the main thread.
                    std::string why = error ? error->message : std::string();
                    const bool failed = error != nullptr || !ad;
                    // Init made the dispatcher; it is not made here, off the main thread. Without
                    // one the game is closing and nothing waits for the ad.
                    auto* dispatcher = Dispatcher::ExistingInstance();
                    if (!dispatcher) return;
                    dispatcher->Enqueue([weak, generation, ad, why, failed] {
                        auto slot = weak.lock();
                        if (!slot || slot->loadGeneration != generation) {
                            if (ad) ad->Destroy();
                            return;
                        }
                        if (failed) {
                            engine::Log::Warning(slot->label + " ad failed to load: " + why);
                            slot->loadState = Ads::AdsLoadState::Failed;
                            return;
                        }
                        slot->ad = ad;
                        Subscribe(*ad, slot, slot->label);
                        slot->loadState = Ads::AdsLoadState::Loaded;
                    });
                });
}

engine::Block AdMobManager::ShowRoutine(std::shared_ptr<Slot> slot, std::string placement,
                                        Ads::OnFinish OnFinish) {
    Ads::RewardResult result = Ads::RewardResult::Error;
    slot->isClose = false;
    slot->isShowFailed = false;
    int tries = 0;
    co_yield std::make_shared<engine::WaitForSecondsRealtime>(kShowWaitSeconds);
    bool loaded = slot->loadState == AdsLoadState::Loaded;
    while (!loaded && tries < kLoadAttempts) {
        Load(slot, placement);
        // The attempt's time counts the loop's own seconds, so a paused game still gets it.
        float waited = 0;
        for (;;) {
            waited += engine::Time::unscaledDeltaTime();
            if (slot->loadState == AdsLoadState::Loaded) {
                loaded = true;
                break;
            }
            if (waited >= kLoadWaitSeconds) break;
            co_yield nullptr;
        }
        if (loaded) break;
        ++tries;
        engine::Log::Info("Try load times : " + std::to_string(tries));
    }
    if (!loaded) {
        result = Ads::RewardResult::Faild;
    } else if (slot->ad && slot->ad->CanShowAd()) {
        result = Ads::RewardResult::Success;
        slot->isShowed = true;
        const std::string label = slot->label;
        if (slot->format == AdSdkFormat::Rewarded)
            slot->ad->Show([label](double amount, const std::string& type) {
                engine::Log::Info(label + " ad granted reward: " + std::to_string(amount) + " " +
                                  type);
            });
        else
            slot->ad->Show(nullptr);
        // An ad that fails to show never closes: its failure ends the wait as well.
        while (!slot->isClose && !slot->isShowFailed) co_yield nullptr;
        if (!slot->isClose) result = Ads::RewardResult::Faild;
    }
    // Otherwise the SDK says the loaded ad cannot be shown: Error, nothing to wait for.
    Load(slot, placement);
    if (OnFinish) OnFinish(result);
}

engine::Block AdMobManager::ShowRewardedAds(std::string placement, Ads::OnFinish OnFinish) {
    if (placement.empty()) placement = _defaultRewaredPlacement;
    return ShowRoutine(m_rewarded, std::move(placement), std::move(OnFinish));
}

engine::Block AdMobManager::ShowInterstitialAds(std::string placement, Ads::OnFinish OnFinish) {
    if (placement.empty()) placement = _defaultIterstitialPlacement;
    return ShowRoutine(m_interstitial, std::move(placement), std::move(OnFinish));
}

void AdMobManager::PreLoadRewardedAd(const std::vector<std::string>& placements) {
    for (const auto& unit : placements)
        Load(m_rewarded, unit.empty() ? _defaultRewaredPlacement : unit);
}

void AdMobManager::PreLoadInterstitialAds(const std::vector<std::string>& placements) {
    for (const auto& unit : placements)
        Load(m_interstitial, unit.empty() ? _defaultIterstitialPlacement : unit);
}

bool AdMobManager::IsRewardViedoAvaliable(const std::string&) {
    return m_rewarded->ad && m_rewarded->ad->CanShowAd();
}

bool AdMobManager::IsInterstitialAdsAvaliable(const std::string&) {
    return m_interstitial->ad && m_interstitial->ad->CanShowAd();
}

bool AdMobManager::ShowBannerAd(const std::string&) {
    if (m_bannerView) m_bannerView->Destroy();
    m_bannerView = m_sdk->CreateBanner(_defaultBannerPlacement);
    if (m_bannerView) m_bannerView->Load();
    return true;
}

bool AdMobManager::RemoveBannerView() {
    if (!m_bannerView) return false;
    m_bannerView->Hide();
    return true;
}

int AdMobManager::GetBannerHeight() {
    const int height = engine::Screen::height();
    engine::Log::Info("Screen height: " + std::to_string(height));
    // Halves to even: the default rounding mode.
    const int d = static_cast<int>(std::nearbyint(engine::Screen::dpi() / 160.0f));
    if (400 * d < height) return 720 * d < height ? d * 90 : d * 50;
    return d * 32;
}

}  // namespace Game
