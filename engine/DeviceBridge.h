#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// The device's native side as far as the game vibrates it. Vibrations are asked for by kind and
// reach the platform as a length in milliseconds; nothing is asked while vibration is disabled.
// Headless runs have no vibrator: the local default only keeps every vibration asked for, in
// order, so tests and the game's own checks can read them. A platform layer (or a test) installs
// its own handler. Main thread.
class DeviceBridge {
  public:
    enum class VibrationKind { Light, Medium };
    struct Vibration {
        VibrationKind kind;
        int milliseconds;
    };
    using Handler = std::function<void(int milliseconds)>;

    static constexpr int kLightMilliseconds = 20;
    static constexpr int kMediumMilliseconds = 40;

    // True until someone turns it off (the game copies its vibration setting into it).
    static bool isVibrationEnable();
    static void SetVibrationEnable(bool enabled);

    static void VibrationAsLight();
    static void VibrationAsMedium();

    // Platform side: replaces the handler (an empty one restores the recording default).
    static void SetHandler(Handler handler);
    // The vibrations that reached the platform, in order (kept with an installed handler too):
    // the latest kMaxRecorded of them, so a long run does not grow it without end.
    static const std::vector<Vibration>& Vibrations();
    // How many vibrations of the kind reached the platform since the last reset.
    static int Count(VibrationKind kind);
    static constexpr size_t kMaxRecorded = 1024;
    // The store's rate-us prompt. Headless there is no store: the prompt is only counted (and
    // handed to the rate-us handler when one is installed).
    static void ShowRateUsDialog();
    static int RateUsDialogCount();
    static void SetRateUsHandler(std::function<void()> handler);

    // Enabled again, no handlers, nothing recorded (tests).
    static void Reset();
};

}  // namespace engine
