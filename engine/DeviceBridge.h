#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/IDeviceNative.h"
#include "engine/Result.h"

namespace engine {

class OfflineDevice;

// The game's bridge to the device's native layer: native dialogs, toasts, the store's rate-us
// prompt, the share sheet, vibration and run-time permissions. Each operation checks what the
// game relies on and then makes its one call on the installed native layer (IDeviceNative); by
// default that is the OfflineDevice, which prints what a phone would show and answers dialogs as
// scripted. Permissions are the platform's full names ("android.permission.CAMERA").
//
// Vibrations are asked for by kind and reach the device as a length in milliseconds; nothing is
// asked while vibration is disabled. Every vibration that reaches the device is also kept here,
// in order, so tests and the game's own checks can read them.
//
// Dialog and date-picker answers come back on the native side's thread; the callback proxies
// (DialogCallbackProxy, DatePickerCallbackProxy) run the game's actions on the main thread.
// Every operation here is called on the main thread.
class DeviceBridge {
  public:
    enum class VibrationKind { Light, Medium, Heavy, Soft, Rigid, Custom };
    struct Vibration {
        VibrationKind kind;
        int milliseconds;
    };
    using Handler = std::function<void(int milliseconds)>;
    // Receives each line the offline device shows (a toast, a dialog, a share); `rider` prints
    // them.
    using Printer = std::function<void(const std::string& line)>;

    static constexpr int kLightMilliseconds = 20;
    static constexpr int kMediumMilliseconds = 40;
    static constexpr int kHeavyMilliseconds = 200;
    static constexpr int kSoftMilliseconds = 200;
    static constexpr int kRigidMilliseconds = 200;

    // Platform-store key (int, written straight to engine::PreferenceStore::Default(), never in
    // a cloud snapshot) counting the permission requests the game has made.
    static constexpr const char* kPermissionRequestTimeKey = "PP_PERMISSION_REQUEST_TIME";
    // Permission states as the native layer reports them.
    static constexpr int kPermissionGranted = 0;
    static constexpr int kPermissionDenied = 1;
    static constexpr int kPermissionDeniedNeverAsk = 2;
    // Share types as the native layer takes them.
    static constexpr int kShareImage = 0;
    static constexpr int kShareGif = 1;
    static constexpr int kShareVideo = 2;
    // The application's identifier until one is set (the package name: the share sheet's file
    // provider authority).
    static constexpr const char* kDefaultApplicationIdentifier = "com.quillbeamgames.rider";

    // --- permissions
    // Counts the request in kPermissionRequestTimeKey first, then asks the device.
    static void RequestPermission(const std::string& permission);
    // kPermissionDenied without asking the device while no request was ever made; else the
    // device's answer.
    static int CheckPermissionState(const std::string& permission);
    static bool CheckPermission(const std::string& permission);
    // Whether an explanation should be shown before asking again.
    static bool CheckPermissionNeedShowDialog(const std::string& permission);

    // --- vibration
    // True until someone turns it off (the game copies its vibration setting into it).
    static bool isVibrationEnable();
    static void SetVibrationEnable(bool enabled);
    // A vibration of the given length; nothing while vibration is disabled.
    static void Vibrate(int milliseconds);
    static void VibrationAsLight();
    static void VibrationAsMedium();
    static void VibrationAsHeavy();
    static void VibrationAsSoft();
    static void VibrationAsRigid();
    // Whether the device can vibrate; false without asking on a platform that is not a phone.
    static bool HasVibrator();

    // --- prompts, dialogs, toasts
    // The store's rate-us prompt (also counted, and handed to the rate-us handler when set).
    static void ShowRateUsDialog();
    // One button; the proxy's OnPositive (or OnNegative, when the dialog is dismissed) runs on
    // the main thread.
    static void ShowAlertDialog(const std::string& title, const std::string& message,
                                const std::string& positiveText,
                                std::shared_ptr<IDialogCallback> callback);
    static void ShowAlertDialog(const std::string& title, const std::string& message,
                                const std::string& positiveText, const std::string& negativeText,
                                std::shared_ptr<IDialogCallback> callback);
    // The device's own buttons are used: the two texts are not passed on.
    static void ShowDatePickerWithCallback(const std::string& okText, const std::string& cancelText,
                                           std::shared_ptr<IDatePickerCallback> callback);
    // On a platform without the native layer only the warning "Unsupport platform" is logged.
    static void ShowToastMessage(const std::string& message);

    // --- sharing
    // Opens the share sheet for a media file (kShareImage, kShareGif, kShareVideo). Fails, with
    // nothing shared and the reason logged, when mediaPath is not empty and names no existing
    // file ("File not found at " + mediaPath, ErrorKind::NotFound) or when the application's
    // identifier is empty ("Parameter 'authority' is null or empty!"). On a platform without
    // the native layer it logs "Unsupport platform" and fails with it.
    static Result<void> Share(const std::string& mediaPath, const std::string& subject,
                              const std::string& message, int shareType);
    // Text only: no media, type 0.
    static Result<void> Share(const std::string& subject, const std::string& message);
    static const std::string& ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);

    // --- the native layer
    // Installs a native layer; an empty one puts the offline device back.
    static void SetNative(std::shared_ptr<IDeviceNative> native);
    static IDeviceNative& Native();
    // The offline device that serves while no other native layer is installed.
    static OfflineDevice& Offline();
    // Logs the line (info, prefixed "[Device] ") and hands it to the printer when one is set.
    static void Print(const std::string& line);
    static void SetPrinter(Printer printer);

    // --- what reached the device
    // Platform side: a handler that also gets each vibration length (an empty one removes it).
    static void SetHandler(Handler handler);
    // The vibrations that reached the device, in order (kept with any native layer): the latest
    // kMaxRecorded of them, so a long run does not grow it without end.
    static const std::vector<Vibration>& Vibrations();
    // How many vibrations of the kind reached the device since the last reset.
    static int Count(VibrationKind kind);
    static constexpr size_t kMaxRecorded = 1024;
    static int RateUsDialogCount();
    static void SetRateUsHandler(std::function<void()> handler);

    // Enabled again, no handlers or printer, a fresh offline device, the default identifier,
    // nothing recorded (tests).
    static void Reset();
};

}  // namespace engine
