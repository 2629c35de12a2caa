/*
 * Runs an ad show from request to result on top of exchangeable providers. A show call announces
 * the request and starts a routine, which covers the game, waits, picks a provider, runs that
 * provider's own routine nested in its own and then reports the outcome. Init has to come before a
 * show can reach a provider; without it the show still runs to its end and reports a failure.
 * Availability, preload and banner calls skip the routine and ask a provider directly. Listeners
 * and cover tokens are static, while providers and the last analytics strings belong to the
 * component.
 */
#include "game/services/AdFactory.h"

#include "engine/AudioListener.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/services/Services.h"
#include "game/PageNames.h"

namespace Game {

namespace {

// The cover's listeners, so that installing it again replaces them.
engine::Event<>::Token& CoverBefore() {
    // 0 means that no cover is installed. The first InstallGameCover hands this 0 to Remove, so it
    // must not be the token of a real listener.
    static engine::Event<>::Token token = 0;
    return token;
}
engine::Event<>::Token& CoverAfter() {
    static engine::Event<>::Token token = 0;
    return token;
}

}  // namespace

// A facade made anew starts without providers and with the default fallback policy, so it needs
// Init again even though the static listeners are still there.
AdFactory* AdFactory::Instance() {
    if (AdFactory* live = s_instance.Get()) return live;
    auto* object = engine::GameObject::Create("AdFactory");
    engine::Engine::Current().DontDestroyOnLoad(object);
    AdFactory* made = object->AddComponent<AdFactory>();
    s_instance.Reset(made);
    return made;
}

void AdFactory::Init(std::shared_ptr<IAdManager> provider) {
    // Tested before the null check, so a second call is silent whatever it passes. A null provider
    // is not stored, which leaves a later Init free to succeed.
    if (m_mainAdManager) return;
    if (!provider) {
        engine::Log::Info("AdFactory provider is null, Return");
        return;
    }
    // Logged before the move, which leaves `provider` empty.
    engine::Log::Info("Init AdFactory with " + provider->ToString());
    m_mainAdManager = std::move(provider);
    m_mainAdManager->Init();
}

// Unlike Init, each call replaces the earlier fallback, and null removes it. Setting one is not
// enough for shows to use it: fallbackHandle starts as DontFallback.
void AdFactory::AddFallbackAdmanager(std::shared_ptr<IAdManager> provider) {
    m_fallbackAdManager = std::move(provider);
    if (m_fallbackAdManager) m_fallbackAdManager->Init();
}

bool AdFactory::IsInternetAvaliable() {
    return engine::Services::Reachability().Current() != engine::Reachability::NotReachable;
}

std::shared_ptr<engine::Routine> AdFactory::ShowRewardedAds(OnFinish onFinish,
                                                            const std::string& placement,
                                                            const std::string& analysicData) {
    // Raised at once, before the routine and its checks, so a request is announced even if no ad
    // follows. The event takes the analytics data before the placement, the reverse of this
    // method's parameters; both are strings, so the compiler will not catch a swap.
    OnAdRequestToShow.Invoke(AdType::Reward, analysicData, placement);
    return StartCoroutine(
        ShowRoutine(AdType::Reward, std::move(onFinish), placement, analysicData));
}

std::shared_ptr<engine::Routine> AdFactory::ShowInterstitialAds(OnFinish onFinish,
                                                                const std::string& placement,
                                                                const std::string& analysicData) {
    OnAdRequestToShow.Invoke(AdType::Interstitial, analysicData, placement);
    return StartCoroutine(
        ShowRoutine(AdType::Interstitial, std::move(onFinish), placement, analysicData));
}

// Needs a main provider; ShowRoutine checks for one first. With main not ready and the fallback
// ready, AlwaysFallbackIfPossiable picks the fallback and DontFallback still picks main. If
// neither is ready, main gets the show and its answer becomes the result.
IAdManager* AdFactory::ChooseProvider(AdType type, const std::string& placement) {
    auto ready = [&](IAdManager& provider) {
        return type == AdType::Reward ? provider.IsRewardViedoAvaliable(placement)
                                      : provider.IsInterstitialAdsAvaliable(placement);
    };
    if (!ready(*m_mainAdManager) && m_fallbackAdManager &&
        fallbackHandle == FallbackHandle::AlwaysFallbackIfPossiable && ready(*m_fallbackAdManager))
        return m_fallbackAdManager.get();
    return m_mainAdManager.get();
}

// The strings are taken by value because the routine is suspended across frames, when the caller's
// own strings may be gone.
engine::Block AdFactory::ShowRoutine(AdType type, OnFinish onFinish, std::string placement,
                                     std::string analysicData) {
    (type == AdType::Reward ? m_lastRewardAdAnalysicData : m_lastIntertistialAdAnalysicData) =
        analysicData;
    // Raised before the wait, so the cover is already up while the player waits.
    OnBeforeAdShow.Invoke();
    co_yield std::make_shared<engine::WaitForSecondsRealtime>(FixedLoadingTime);
    // Shared with the provider's callback, which may outlive this frame of the routine.
    auto result = std::make_shared<RewardResult>(RewardResult::Faild);
    // Tested after the wait, so a provider installed or a network lost during that second counts.
    // On the failing path a second wait follows, about 2 seconds in all, and the result stays
    // Faild.
    if (m_mainAdManager && IsInternetAvaliable()) {
        // Kept alive for the show even if the facade is reset meanwhile.
        std::shared_ptr<IAdManager> keep = m_mainAdManager;
        IAdManager* provider = ChooseProvider(type, placement);
        // ChooseProvider returns a bare pointer; this finds the owning pointer that matches it, so
        // the chosen provider survives until the show ends.
        std::shared_ptr<IAdManager> keepChosen =
            provider == m_mainAdManager.get() ? m_mainAdManager : m_fallbackAdManager;
        // Just records the answer. onFinish is called below, once, however often the provider
        // answers: the last answer wins, and with no answer the initial Faild stands.
        auto store = [result](RewardResult answer) { *result = answer; };
        // Held in a local so that it lives until the nested run is over (a temporary of the
        // conditional yielded directly was freed while the routine still held it).
        engine::Block show = type == AdType::Reward
                                 ? provider->ShowRewardedAds(placement, store)
                                 : provider->ShowInterstitialAds(placement, store);
        co_yield show;
    } else {
        co_yield std::make_shared<engine::WaitForSecondsRealtime>(FixedLoadingTime);
        engine::Log::Info("Video is not ready please check your network or try again later.");
    }
    // The caller hears first, while the cover is still up; then the cover is lifted, and
    // OnAdResult comes last.
    if (onFinish) onFinish(*result);
    OnAfterAdShow.Invoke();
    OnAdResult.Invoke(type, *result, analysicData, placement);
}

void AdFactory::PreLoadRewardedAd(const std::vector<std::string>& placements,
                                  AdManagerType adManagerType) {
    // Asking for the fallback when none is set goes to the main provider instead of being dropped.
    if (adManagerType == AdManagerType::Fallback && m_fallbackAdManager)
        m_fallbackAdManager->PreLoadRewardedAd(placements);
    else if (m_mainAdManager)
        m_mainAdManager->PreLoadRewardedAd(placements);
}

void AdFactory::PreLoadInterstitialAds(const std::vector<std::string>& placements,
                                       AdManagerType adManagerType) {
    if (adManagerType == AdManagerType::Fallback && m_fallbackAdManager)
        m_fallbackAdManager->PreLoadInterstitialAds(placements);
    else if (m_mainAdManager)
        m_mainAdManager->PreLoadInterstitialAds(placements);
}

bool AdFactory::IsRewardViedoAvaliabale(const std::string& placement,
                                        const std::function<void(bool)>&,
                                        AdManagerType adManagerType) {
    // Main is asked first whatever adManagerType says; Fallback here means "ask the fallback as
    // well", while in the preload calls it means "instead". fallbackHandle plays no part in this
    // answer.
    const bool main = m_mainAdManager && m_mainAdManager->IsRewardViedoAvaliable(placement);
    if (main) return true;
    if (m_fallbackAdManager && adManagerType == AdManagerType::Fallback)
        return m_fallbackAdManager->IsRewardViedoAvaliable(placement);
    return false;
}

bool AdFactory::IsInterstitialAdsAvaliable(const std::string& placement,
                                           AdManagerType adManagerType) {
    const bool main = m_mainAdManager && m_mainAdManager->IsInterstitialAdsAvaliable(placement);
    if (main) return true;
    if (m_fallbackAdManager && adManagerType == AdManagerType::Fallback)
        return m_fallbackAdManager->IsInterstitialAdsAvaliable(placement);
    return false;
}

namespace {
// Shared guard of the banner calls, which go to the main provider alone. `none` sets the return
// type and is the answer before Init: false for the yes-or-no calls, 0 for the height.
template <class R, class F>
R AskMain(IAdManager* main, R none, F ask) {
    if (!main) {
        engine::Log::Warning("AdFactory is not Init");
        return none;
    }
    return ask(*main);
}
}  // namespace

bool AdFactory::ShowBannerAd(const std::string& placement) {
    return AskMain(m_mainAdManager.get(), false,
                   [&](IAdManager& m) { return m.ShowBannerAd(placement); });
}
bool AdFactory::LoadBannerAd() {
    return AskMain(m_mainAdManager.get(), false, [](IAdManager& m) { return m.LoadBannerAd(); });
}
bool AdFactory::HasBannerView() {
    return AskMain(m_mainAdManager.get(), false, [](IAdManager& m) { return m.HasBannerView(); });
}
bool AdFactory::RemoveBannerView() {
    return AskMain(m_mainAdManager.get(), false,
                   [](IAdManager& m) { return m.RemoveBannerView(); });
}
int AdFactory::GetBannerHeight() {
    return AskMain(m_mainAdManager.get(), 0, [](IAdManager& m) { return m.GetBannerHeight(); });
}

// The provider passes just the placement; the analytics data is what ShowRoutine stored when the
// latest show of this type began. A report arriving after a newer show has started carries the
// newer data.
void AdFactory::DoOnRewardAdClick(const std::string& placement) {
    OnAdClick.Invoke(AdType::Reward, m_lastRewardAdAnalysicData, placement);
}
void AdFactory::DoOnRewardAdImpress(const std::string& placement) {
    OnAdImpress.Invoke(AdType::Reward, m_lastRewardAdAnalysicData, placement);
}
void AdFactory::DoOnIntertistialAdClick(const std::string& placement) {
    OnAdClick.Invoke(AdType::Interstitial, m_lastIntertistialAdAnalysicData, placement);
}
void AdFactory::DoOnIntertistialAdImpress(const std::string& placement) {
    OnAdImpress.Invoke(AdType::Interstitial, m_lastIntertistialAdAnalysicData, placement);
}

void AdFactory::OnApplicationPause(bool paused) {
    if (m_mainAdManager) m_mainAdManager->OnApplicationPause(paused);
}

void AdFactory::InstallGameCover(std::function<void(const std::string&)> showOverlay,
                                 std::function<void(const std::string&)> leaveOverlay) {
    // Without this, a second install would overwrite the tokens and leave the first pair of
    // listeners subscribed with no way to remove them.
    RemoveGameCover();
    CoverBefore() = OnBeforeAdShow.Add([showOverlay] {
        engine::AudioListener::SetVolume(0.0f);
        if (showOverlay) showOverlay(PageNames::kLazyLoading);
    });
    CoverAfter() = OnAfterAdShow.Add([leaveOverlay] {
        engine::AudioListener::SetVolume(1.0f);
        if (leaveOverlay) leaveOverlay(PageNames::kLazyLoading);
    });
}

void AdFactory::RemoveGameCover() {
    OnBeforeAdShow.Remove(CoverBefore());
    OnAfterAdShow.Remove(CoverAfter());
    CoverBefore() = CoverAfter() = 0;
}

void AdFactory::ResetStatics() {
    OnBeforeAdShow.Clear();
    OnAfterAdShow.Clear();
    OnAdRequestToShow.Clear();
    OnAdResult.Clear();
    OnAdClick.Clear();
    OnAdImpress.Clear();
    OnAdShowSuccess.Clear();
    // Clear has already dropped the cover's listeners, so the old tokens must not be used for a
    // later Remove.
    CoverBefore() = CoverAfter() = 0;
    // The component itself stays, and Instance keeps returning it; with its main provider gone,
    // Init accepts a new one. A show in progress holds its own provider pointers.
    if (AdFactory* live = s_instance.Get()) {
        live->m_mainAdManager.reset();
        live->m_fallbackAdManager.reset();
        live->fallbackHandle = FallbackHandle::DontFallback;
        live->m_lastRewardAdAnalysicData.clear();
        live->m_lastIntertistialAdAnalysicData.clear();
    }
}

}  // namespace Game
