#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/AdFactory.h"

namespace Game {

// The reward offers and play counters. The player is entitled to every reward offer, so the
// reward step grants at once. Counters and the rate-us flag go through the preference facade
// (they enter the cloud snapshot); the coin-double stamp is written straight to the platform
// store. Time stamps are GlobalTimer.CurrentTimeStamp values (whole seconds). Static; main
// thread only.
class VIPManager {
  public:
    static constexpr const char* PP_PlayGameTime = "PlayGameTime";
    static constexpr const char* PP_PassSongTime = "PassSongTime";
    static constexpr const char* pp_show_rate = "showrate";
    static constexpr const char* pp_ad_limit_double = "LastAdTimeStamp";
    // The stamp of a coin double that never ran.
    static constexpr int32_t kNoDoubleStamp = -999;
    // Length of a coin double, seconds.
    static constexpr int32_t LimitDoubleTime = 600;

    using RewardCallback = std::function<void(AdFactory::RewardResult)>;

    // Logs "ShowAds" and answers Success at once; no ad is shown. `placement` and
    // `analysticData` (the reward's tag) are not used.
    static void TryShowRewardedAds(const RewardCallback& action, const std::string& placement,
                                   const std::string& analysticData);

    // Finished runs.
    static int32_t PlayGameTime();
    static void AddPlaySongTime();
    // Passed songs.
    static int32_t PassSongTime();
    static void AddPassSongTime();

    // True while the rate-us prompt was never shown and more than one song was passed.
    static bool AllowToShowRate();
    static void SetRateShowed();

    // The end stamp of the running coin double (kNoDoubleStamp when none ever ran).
    static int32_t NextDoubleRewardEffectTime();
    static void NextDoubleRewardEffectTime(int32_t stamp);
    // Strictly before the end stamp.
    static bool IsCoinRequireDouble();
};

}  // namespace Game
