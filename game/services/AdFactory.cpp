#include "game/services/AdFactory.h"

#include "engine/AudioListener.h"
#include "engine/Log.h"
#include "game/PageNames.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

namespace {

std::shared_ptr<engine::OfflineAdProvider>& InstalledProvider() {
    static auto provider = std::make_shared<engine::OfflineAdProvider>();
    return provider;
}

// The cover's listeners, so that installing it again replaces them.
engine::Event<>::Token& CoverBefore() {
    static engine::Event<>::Token token = 0;
    return token;
}
engine::Event<>::Token& CoverAfter() {
    static engine::Event<>::Token token = 0;
    return token;
}

std::string& LastTag() {
    static std::string tag;
    return tag;
}

engine::Block ShowRewardedRoutine(AdFactory::OnFinish onFinish, std::string placement) {
    AdFactory::OnBeforeAdShow.Invoke();
    co_yield std::make_shared<engine::WaitForSecondsRealtime>(AdFactory::FixedLoadingTime);
    // The offline provider answers before returning; a provider that does not answer is an
    // Error rather than a wait for ever.
    AdFactory::RewardResult result = AdFactory::RewardResult::Error;
    auto provider = InstalledProvider();
    provider->ShowRewardedAd(placement, [&result](engine::OfflineAdProvider::Answer answer) {
        result = static_cast<AdFactory::RewardResult>(answer);
    });
    if (onFinish) onFinish(result);
    AdFactory::OnAfterAdShow.Invoke();
}

}  // namespace

void AdFactory::InstallGameCover(std::function<void(const std::string&)> showOverlay,
                                 std::function<void(const std::string&)> leaveOverlay) {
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

engine::OfflineAdProvider& AdFactory::Provider() {
    return *InstalledProvider();
}

void AdFactory::InstallProvider(std::shared_ptr<engine::OfflineAdProvider> provider) {
    InstalledProvider() =
        provider ? std::move(provider) : std::make_shared<engine::OfflineAdProvider>();
}

std::shared_ptr<engine::Routine> AdFactory::ShowRewardedAds(OnFinish onFinish,
                                                            const std::string& placement,
                                                            const std::string& analysicData) {
    LastTag() = analysicData;
    auto* host = QuillbeamGames::RoutineManager::Instance();
    if (!host) {
        engine::Log::Error("Rewarded ad " + analysicData + " cannot show: no routine host");
        if (onFinish) onFinish(RewardResult::Error);
        return nullptr;
    }
    return host->StartCoroutine(ShowRewardedRoutine(std::move(onFinish), placement));
}

const std::string& AdFactory::lastRewardAdAnalysicData() {
    return LastTag();
}

void AdFactory::ResetStatics() {
    OnBeforeAdShow.Clear();
    OnAfterAdShow.Clear();
    CoverBefore() = CoverAfter() = 0;
    InstallProvider(nullptr);
    LastTag().clear();
}

}  // namespace Game
