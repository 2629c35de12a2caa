#pragma once
#include <memory>
#include <string>

namespace engine {

// The two answers the device's native layer gives back. The native side calls them on its own
// user-interface thread, never on the main thread: implementations hand their work on.
class IDialogCallback {
  public:
    virtual ~IDialogCallback() = default;
    virtual void onPositiveButtonClick() = 0;
    virtual void onNegativeButtonClick() = 0;
};

class IDatePickerCallback {
  public:
    virtual ~IDatePickerCallback() = default;
    // The picked date as text, formatted by the native side.
    virtual void onResultClick(const std::string& date) = 0;
};

// The device's native layer: one call per static method of the device's Java class, named as
// that method is, with its arguments in the order the Java side takes them. Permissions are the
// platform's full names ("android.permission.CAMERA"); lengths are milliseconds. Called on the
// main thread only (engine::DeviceBridge is the one caller).
class IDeviceNative {
  public:
    virtual ~IDeviceNative() = default;

    virtual void QB_RequestPermission(const std::string& permission) = 0;
    // 0 granted, 1 denied, 2 denied and never to be asked again.
    virtual int QB_PermissionState(const std::string& permission) = 0;
    virtual bool QB_HasPermission(const std::string& permission) = 0;
    virtual bool QB_PermissionNeedShowDialog(const std::string& permission) = 0;
    virtual void QB_Vibration(int milliseconds) = 0;
    virtual bool QB_HasVibration() = 0;
    virtual void QB_ShowRateUsDialog() = 0;
    virtual void QB_AlertDialog(const std::string& title, const std::string& message,
                                const std::string& positiveText,
                                std::shared_ptr<IDialogCallback> callback) = 0;
    virtual void QB_AlertDialogWithCallback(const std::string& title, const std::string& message,
                                            const std::string& positiveText,
                                            const std::string& negativeText,
                                            std::shared_ptr<IDialogCallback> callback) = 0;
    virtual void QB_DatePickerWithCallback(std::shared_ptr<IDatePickerCallback> callback) = 0;
    virtual void QB_ShowToastMessage(const std::string& message) = 0;
    // mediaPath is empty when only text is shared; authority is the application's identifier
    // (the file provider's authority on the Java side); shareType 0 image, 1 GIF, 2 video.
    virtual void QB_NativeShare(const std::string& mediaPath, const std::string& subject,
                                const std::string& message, const std::string& authority,
                                int shareType) = 0;
};

}  // namespace engine
