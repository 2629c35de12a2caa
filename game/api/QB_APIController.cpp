/*
 * Gives game code a typed front for the device calls of engine::DeviceBridge. Permissions go in as
 * enum members and leave as Android's full permission names, built by PermissionName from a table;
 * share types and permission states cross as plain integers. Nothing is stored here, and the other
 * calls pass their arguments straight through, so conditions such as the vibration switch are not
 * tested at this level.
 */
#include "game/api/QB_APIController.h"

#include <array>

namespace Game {

namespace {
// In the enum's order.
constexpr std::array<const char*, 24> kPermissionNames = {
    "ACCESS_COARSE_LOCATION",
    "ACCESS_FINE_LOCATION",
    "ADD_VOICEMAIL",
    "BODY_SENSORS",
    "CALL_PHONE",
    "CAMERA",
    "GET_ACCOUNTS",
    "PROCESS_OUTGOING_CALLS",
    "READ_CALENDAR",
    "READ_CALL_LOG",
    "READ_CONTACTS",
    "READ_EXTERNAL_STORAGE",
    "READ_PHONE_STATE",
    "READ_SMS",
    "RECEIVE_MMS",
    "RECEIVE_SMS",
    "RECEIVE_WAP_PUSH",
    "RECORD_AUDIO",
    "SEND_SMS",
    "USE_SIP",
    "WRITE_CALENDAR",
    "WRITE_CALL_LOG",
    "WRITE_CONTACTS",
    "WRITE_EXTERNAL_STORAGE",
};
}  // namespace

using engine::DeviceBridge;

bool QB_APIController::isVibrationEnable() {
    return DeviceBridge::isVibrationEnable();
}

void QB_APIController::SetVibrationEnable(bool enabled) {
    DeviceBridge::SetVibrationEnable(enabled);
}

// The enum value is the index into kPermissionNames, so enum and table must change together:
// CAMERA is 5, entry 5 is "CAMERA", and the result is "android.permission.CAMERA". A negative
// value becomes a huge size_t in the cast, so the single upper bound check catches it too.
std::string QB_APIController::PermissionName(AndroidPermission permission) {
    const auto index = static_cast<size_t>(permission);
    if (index >= kPermissionNames.size()) return "";
    return std::string("android.permission.") + kPermissionNames[index];
}

// A value outside the enum is not stopped here: it reaches the bridge as an empty name, as in the
// three checks below.
void QB_APIController::RequestPermission(AndroidPermission permission) {
    DeviceBridge::RequestPermission(PermissionName(permission));
}

// The bridge's number is cast without a range check, so the numbering of AndroidPermissionState
// has to stay equal to the bridge's: 0 granted, 1 denied, 2 denied and not to be asked again.
QB_APIController::AndroidPermissionState QB_APIController::CheckPermissionState(
    AndroidPermission permission) {
    return static_cast<AndroidPermissionState>(
        DeviceBridge::CheckPermissionState(PermissionName(permission)));
}

bool QB_APIController::CheckPermission(AndroidPermission permission) {
    return DeviceBridge::CheckPermission(PermissionName(permission));
}

bool QB_APIController::CheckPermissionNeedShowDialog(AndroidPermission permission) {
    return DeviceBridge::CheckPermissionNeedShowDialog(PermissionName(permission));
}

void QB_APIController::Vibration(int milleSecond) {
    DeviceBridge::Vibrate(milleSecond);
}

void QB_APIController::VibrationAsLight() {
    DeviceBridge::VibrationAsLight();
}

void QB_APIController::VibrationAsMedium() {
    DeviceBridge::VibrationAsMedium();
}

void QB_APIController::VibrationAsHeavy() {
    DeviceBridge::VibrationAsHeavy();
}

void QB_APIController::VibrationAsSoft() {
    DeviceBridge::VibrationAsSoft();
}

void QB_APIController::VibrationAsRigid() {
    DeviceBridge::VibrationAsRigid();
}

bool QB_APIController::HasVibrator() {
    return DeviceBridge::HasVibrator();
}

void QB_APIController::ShowRateUsDialog() {
    DeviceBridge::ShowRateUsDialog();
}

// The one-button form; the overload below differs only by the negative button's text. Both take
// the shared callback by value and move it on, so no reference to it remains here.
void QB_APIController::ShowAlertDialog(const std::string& title, const std::string& msg,
                                       const std::string& positiveBtnText,
                                       std::shared_ptr<QBDialogCallback> callback) {
    DeviceBridge::ShowAlertDialog(title, msg, positiveBtnText, std::move(callback));
}

void QB_APIController::ShowAlertDialog(const std::string& title, const std::string& msg,
                                       const std::string& positiveBtnText,
                                       const std::string& negativeBtnText,
                                       std::shared_ptr<QBDialogCallback> callback) {
    DeviceBridge::ShowAlertDialog(title, msg, positiveBtnText, negativeBtnText,
                                  std::move(callback));
}

void QB_APIController::ShowDatePickerWithCallback(const std::string& okText,
                                                  const std::string& cancelText,
                                                  std::shared_ptr<QBDatePickerCallback> callback) {
    DeviceBridge::ShowDatePickerWithCallback(okText, cancelText, std::move(callback));
}

void QB_APIController::ShowToastMessage(const std::string& msg) {
    DeviceBridge::ShowToastMessage(msg);
}

// The share type travels as its number (Image 0, GIF 1, Viedo 2), so reordering the enum would
// change what the bridge receives. The bridge's Result is returned untouched, leaving a failure
// for the caller to handle.
engine::Result<void> QB_APIController::Share(const std::string& mediaPath,
                                             const std::string& subject, const std::string& message,
                                             ShareType shareType) {
    return DeviceBridge::Share(mediaPath, subject, message, static_cast<int>(shareType));
}

engine::Result<void> QB_APIController::Share(const std::string& subject,
                                             const std::string& message) {
    return DeviceBridge::Share(subject, message);
}

}  // namespace Game
