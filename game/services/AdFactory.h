#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/OfflineAdProvider.h"
#include "engine/Routine.h"

namespace Game {

// The one entry point through which the game shows ads. A show raises OnBeforeAdShow, waits
// one real second, lets the provider show the ad, reports exactly one RewardResult, then raises
// OnAfterAdShow. The provider is the engine's offline one unless a test installs its own.
// Static; main thread only.
class AdFactory {
  public:
    // The outcome of an ad or of a reward step.
    enum class RewardResult { Success = 0, Declined = 1, Faild = 2, Error = 3 };
    using OnFinish = std::function<void(RewardResult)>;

    // Real seconds waited before every show.
    static constexpr float FixedLoadingTime = 1.0f;

    static inline engine::Event<> OnBeforeAdShow;
    static inline engine::Event<> OnAfterAdShow;

    // The game's cover around an ad: the overall volume goes to 0 and the loading overlay shows
    // on OnBeforeAdShow; both are undone on OnAfterAdShow. The hooks show and leave an overlay
    // page by name (none: only the volume changes). Installing again replaces the cover.
    static void InstallGameCover(std::function<void(const std::string&)> showOverlay,
                                 std::function<void(const std::string&)> leaveOverlay);
    static void RemoveGameCover();

    // The provider shows go to (the offline one by default; never none).
    static engine::OfflineAdProvider& Provider();
    static void InstallProvider(std::shared_ptr<engine::OfflineAdProvider> provider);

    // Starts the show routine on the global routine host and returns it (none when there is no
    // host: then OnFinish gets Error at once and no event is raised).
    static std::shared_ptr<engine::Routine> ShowRewardedAds(OnFinish onFinish,
                                                            const std::string& placement,
                                                            const std::string& analysicData);
    // The tag of the last rewarded show.
    static const std::string& lastRewardAdAnalysicData();

    // Back to the offline provider answering Success, no listeners (tests).
    static void ResetStatics();
};

}  // namespace Game
