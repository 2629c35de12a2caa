#pragma once
#include <functional>
#include <string>

namespace engine {
class DebugPanel;
}

namespace Game {

// The game's commands for the debug panel: sign out of the cloud account, empty the coin purse,
// force the game-service sign-in, schedule the two test notifications and show a test ad of
// each kind. Register adds them to a panel; the program does so only in builds with the debug
// panel. Main thread.
class DebugOptions {
  public:
    // Notification ids of the two test pushes, and their delays in seconds.
    static constexpr int64_t kTestPushId = 1000;
    static constexpr int64_t kTestPush2Id = 1001;
    static constexpr int64_t kTestPushDelay = 60;
    static constexpr int64_t kTestPush2Delay = 120;

    // Adds the seven commands under their categories.
    static void Register(engine::DebugPanel& panel);

    // "CloudSave": signs the cloud account out (through CloudSignOut).
    static void SignOut();
    // "Currency": consumes the whole coin balance through the coin record, leaving 0.
    static void CoinZero();
    // "Service": the forced game-service sign-in (through GameServiceSignIn).
    static void LogIn();
    // "Push": notification 1000 (1001) due 60 s (120 s) from now by the device clock, replacing
    // a pending one of that id.
    static void TestPush();
    static void TestPush2();
    // "Ad": a rewarded (interstitial) ad with an empty placement and tag; its result is logged
    // by member name.
    static void ShowRewardedAds();
    static void ShowInterstitial();

    // Stand-ins for tests: how the cloud account is signed out (none: the cloud save manager
    // signs out, when there is a signed-in user) and the forced game-service sign-in (none:
    // `ServiceAPI::SignInSocialPlatform(true)`).
    static std::function<void()> CloudSignOut;
    static std::function<void()> GameServiceSignIn;

    static void ResetStatics();
};

}  // namespace Game
