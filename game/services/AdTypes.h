#pragma once
#include <functional>

namespace Game {

// The kinds and answers shared by the ad facade and its providers.
namespace Ads {
enum class AdType { None = 0, Banner = 1, Reward = 2, Interstitial = 3 };
// The outcome of an ad or of a reward step.
enum class RewardResult { Success = 0, Declined = 1, Faild = 2, Error = 3 };
enum class AdsLoadState {
    Loading = 0,
    Loaded = 1,
    Failed = 2,
    Rewarded = 3,
    RewardSuccess = 4,
    Declined = 5,
    Exception = 6,
    Complete = 7,
};
enum class FallbackHandle { DontFallback = 0, AlwaysFallbackIfPossiable = 1 };
enum class AdManagerType { Main = 0, Fallback = 1 };
using OnFinish = std::function<void(RewardResult)>;
}  // namespace Ads

}  // namespace Game
