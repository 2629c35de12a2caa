#pragma once
#include <functional>
#include <string>

namespace Game {

// The reward step the continue page asks for before an accepted continue (after the player's
// first death): the reward-offer facade's rewarded ad, which grants the entitled player's reward
// at once. Until the facade is wired here, the reward is granted at once with Success, as the
// facade does for the entitled player. Main thread; the callback may run before the call returns.
class ReviveReward {
  public:
    // The outcome of an ad or of a reward step.
    enum class Result { Success = 0, Declined = 1, Faild = 2, Error = 3 };
    using Callback = std::function<void(Result)>;
    using Request =
        std::function<void(Callback, const std::string& placement, const std::string& tag)>;

    static constexpr const char* kTag = "Reward_Revive";

    // Asks for the reward with the empty placement and the tag "Reward_Revive".
    static void TryShowRewardedAds(Callback callback) {
        if (s_request) {
            s_request(std::move(callback), "", kTag);
        } else if (callback) {
            callback(Result::Success);
        }
    }
    // Installs the facade's call (nullptr: granted at once).
    static void Install(Request request) { s_request = std::move(request); }

  private:
    static inline Request s_request;
};

}  // namespace Game
