#pragma once

namespace Game {

// The ad facade's vocabulary that the reward steps share.
class AdFactory {
  public:
    // The outcome of an ad or of a reward step.
    enum class RewardResult { Success = 0, Declined = 1, Faild = 2, Error = 3 };
};

}  // namespace Game
