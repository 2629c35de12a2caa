#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "game/services/AdFactory.h"

namespace Game {

// The reward offers and play counters. The player is entitled to every reward offer, so the
// reward step grants at once and the free coin double can always be claimed. Counters and the
// rate-us flag go through the preference facade (they enter the cloud snapshot); the coin-double
// and free-double stamps and the interstitial cool-down are written straight to the platform
// store. Time stamps are GlobalTimer.CurrentTimeStamp values (whole seconds of the UTC+8 clock).
// Static; main thread only.
class VIPManager {
  public:
    static constexpr const char* PP_PlayGameTime = "PlayGameTime";
    static constexpr const char* PP_PassSongTime = "PassSongTime";
    static constexpr const char* pp_show_rate = "showrate";
    static constexpr const char* pp_ad_limit_double = "LastAdTimeStamp";
    static constexpr const char* pp_ad_limit_double_free = "NextFreeDoubleTimeStamp";
    static constexpr const char* PP_Interstitial_CoolDown = "InterstitialCD";
    // The stamp of a coin double (or free double) that never ran.
    static constexpr int32_t kNoDoubleStamp = -999;
    // Length of a coin double, seconds.
    static constexpr int32_t LimitDoubleTime = 600;
    // Pause after a free double until its notification, seconds (8 hours).
    static constexpr int32_t FreeDoubleTime = 28800;
    static constexpr int32_t FreeDoublePushId = 1547486;
    static constexpr const char* kFreeDoubleBodyTerm = "Notification_FreeDouble";

    // Raised when a coin double starts (after its end stamp is stored).
    static inline engine::Event<> OnDoAdLimitDouble;

    using RewardCallback = std::function<void(AdFactory::RewardResult)>;
    // Stands in for the reward step: gets the callback, the placement and the reward's tag.
    using RewardRequest = std::function<void(RewardCallback, const std::string& placement,
                                             const std::string& analysticData)>;

    // Logs "ShowAds" and answers Success at once; no ad is shown. `placement` and
    // `analysticData` (the reward's tag) go only to an installed request.
    static void TryShowRewardedAds(const RewardCallback& action, const std::string& placement,
                                   const std::string& analysticData);
    // Routes reward steps to `request` instead (tests watch and answer them); nullptr
    // restores the instant grant.
    static void InstallRewardRequest(RewardRequest request);
    // The step after the result page: shows nothing and yields one frame (the shared end-of-frame
    // wait).
    static std::shared_ptr<engine::WaitForEndOfFrame> TryShowInterstitialAds();
    // Stores the remote-configured interstitial cool-down (seconds); nothing in the game reads it.
    static void SetInterstitialCD(float cd);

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

    // Starts a coin double of LimitDoubleTime seconds from now (a running one restarts, it is not
    // extended): logs "Soda_Rush" with "Ads_Type" "ad" or "free", stores the end stamp, plays the
    // reward sound and raises OnDoAdLimitDouble. `spawnPos` is accepted and not used.
    static void DoAdLimitDouble(const engine::Vector3& spawnPos, bool isWatchAds);

    // The stamp from which the free double counts as rested (kNoDoubleStamp when never claimed).
    static int32_t NextAvailableFreeDoubleTime();
    static void NextAvailableFreeDoubleTime(int32_t stamp);
    // Always true: the entitled player may claim the free double at any time.
    static bool IsFreeCoinDoubleAvailable();
    // 1970-01-01 00:00:00 plus NextAvailableFreeDoubleTime seconds (it reads as UTC+8 time).
    static engine::DateTime NextAvailableDateTime();
    // Claims the free double: the next free stamp FreeDoubleTime ahead, a coin double ("free"),
    // and notification FreeDoublePushId rescheduled for the next free stamp. A failing
    // notification service is ignored: the double has already started.
    static void StartFreeDouble(const engine::Vector3& spawnPos);
};

}  // namespace Game
