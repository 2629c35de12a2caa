#pragma once
#include <memory>
#include <string>

#include "engine/DatePickerCallbackProxy.h"
#include "engine/DeviceBridge.h"
#include "engine/DialogCallbackProxy.h"
#include "engine/Result.h"

namespace Game {

// The proxies the native layer answers through: QBDialogCallback(OnPositive, OnNegative) and
// QBDatePickerCallback(OnResult). Their actions run on the main thread.
using QBDialogCallback = engine::DialogCallbackProxy;
using QBDatePickerCallback = engine::DatePickerCallbackProxy;

// The game's static bridge to the device: native alert dialogs, toasts, the rate-us prompt, the
// share sheet, vibration and Android permissions, over engine::DeviceBridge (which holds the
// state and the installed native layer). Main thread.
class QB_APIController {
  public:
    // The member name appended to "android.permission." is the Android permission's name.
    enum class AndroidPermission {
        ACCESS_COARSE_LOCATION = 0,
        ACCESS_FINE_LOCATION = 1,
        ADD_VOICEMAIL = 2,
        BODY_SENSORS = 3,
        CALL_PHONE = 4,
        CAMERA = 5,
        GET_ACCOUNTS = 6,
        PROCESS_OUTGOING_CALLS = 7,
        READ_CALENDAR = 8,
        READ_CALL_LOG = 9,
        READ_CONTACTS = 10,
        READ_EXTERNAL_STORAGE = 11,
        READ_PHONE_STATE = 12,
        READ_SMS = 13,
        RECEIVE_MMS = 14,
        RECEIVE_SMS = 15,
        RECEIVE_WAP_PUSH = 16,
        RECORD_AUDIO = 17,
        SEND_SMS = 18,
        USE_SIP = 19,
        WRITE_CALENDAR = 20,
        WRITE_CALL_LOG = 21,
        WRITE_CONTACTS = 22,
        WRITE_EXTERNAL_STORAGE = 23,
    };
    enum class AndroidPermissionState {
        PERMISSION_GRANTED = 0,
        PERMISSION_DENIED = 1,
        PERMISSION_DENIED_NEVER_ASK = 2,
    };
    enum class ShareType { Image = 0, GIF = 1, Viedo = 2 };

    // Platform-store key (int, default 0, written directly, outside the cloud snapshot) counting
    // the permission requests the game made.
    static constexpr const char* PP_PERMISSION_REQUEST_TIME =
        engine::DeviceBridge::kPermissionRequestTimeKey;

    // True at start; the run data copies the "Vibration" setting into it.
    static bool isVibrationEnable();
    static void SetVibrationEnable(bool enabled);

    // "android.permission." + the member's name ("" for a value outside the enum).
    static std::string PermissionName(AndroidPermission permission);

    // Adds 1 to PP_PERMISSION_REQUEST_TIME, then asks the device.
    static void RequestPermission(AndroidPermission permission);
    // PERMISSION_DENIED without asking the device while no request was made yet.
    static AndroidPermissionState CheckPermissionState(AndroidPermission permission);
    static bool CheckPermission(AndroidPermission permission);
    static bool CheckPermissionNeedShowDialog(AndroidPermission permission);

    // Nothing while isVibrationEnable is false; the named kinds last 20, 40, 200, 200 and 200 ms.
    static void Vibration(int milleSecond);
    static void VibrationAsLight();
    static void VibrationAsMedium();
    static void VibrationAsHeavy();
    static void VibrationAsSoft();
    static void VibrationAsRigid();
    // False without asking on a platform that is not a phone.
    static bool HasVibrator();

    static void ShowRateUsDialog();
    static void ShowAlertDialog(const std::string& title, const std::string& msg,
                                const std::string& positiveBtnText,
                                std::shared_ptr<QBDialogCallback> callback);
    static void ShowAlertDialog(const std::string& title, const std::string& msg,
                                const std::string& positiveBtnText,
                                const std::string& negativeBtnText,
                                std::shared_ptr<QBDialogCallback> callback);
    // Only the proxy reaches the device; the picked date arrives in OnResult on the main thread.
    static void ShowDatePickerWithCallback(const std::string& okText, const std::string& cancelText,
                                           std::shared_ptr<QBDatePickerCallback> callback);
    static void ShowToastMessage(const std::string& msg);

    // Fails with "File not found at " + mediaPath when a media path names no file, and with
    // "Parameter 'authority' is null or empty!" without an application identifier; nothing is
    // shared then.
    static engine::Result<void> Share(const std::string& mediaPath, const std::string& subject,
                                      const std::string& message, ShareType shareType);
    static engine::Result<void> Share(const std::string& subject, const std::string& message);
};

}  // namespace Game
