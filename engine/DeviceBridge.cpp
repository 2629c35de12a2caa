/*
 * Holds all bridge state in one function-local State and passes each request on to the device
 * Native() selects: the installed one, or else the offline one. The public vibration methods meet
 * in one helper that checks the setting, records, informs the handler and then calls the device.
 * Permission queries depend on a counter in the preference store, which RequestPermission raises.
 * Reset replaces the whole State, so a field added there is reset with the others.
 */
#include "engine/DeviceBridge.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/OfflineDevice.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"

namespace engine {

namespace {
// Custom has to stay the last enumerator: its value plus one sizes the counts array (5 + 1 = 6),
// and a kind placed after it would index past the end.
constexpr int kKinds = static_cast<int>(DeviceBridge::VibrationKind::Custom) + 1;

struct State {
    bool enabled = true;
    DeviceBridge::Handler handler;
    std::vector<DeviceBridge::Vibration> vibrations;
    int counts[kKinds] = {};
    std::function<void()> rateUsHandler;
    int rateUsDialogs = 0;
    std::shared_ptr<OfflineDevice> offline = std::make_shared<OfflineDevice>();
    std::shared_ptr<IDeviceNative> native;  // empty: the offline device
    DeviceBridge::Printer printer;
    std::string identifier = DeviceBridge::kDefaultApplicationIdentifier;
};

State& TheState() {
    // Built on the first call, so the state is ready even for a caller that runs during static
    // initialization.
    static State state;
    return state;
}

// Records first and calls out second, so the handler and the native layer already find the new
// entry in Vibrations and Count.
void Vibrate(DeviceBridge::VibrationKind kind, int milliseconds) {
    State& s = TheState();
    if (!s.enabled) return;
    // Only the list is trimmed, not the counters: after 1100 light vibrations Vibrations holds the
    // latest 1024 while Count(Light) gives 1100.
    if (s.vibrations.size() == DeviceBridge::kMaxRecorded) s.vibrations.erase(s.vibrations.begin());
    s.vibrations.push_back({kind, milliseconds});
    ++s.counts[static_cast<int>(kind)];
    if (s.handler) s.handler(milliseconds);
    DeviceBridge::Native().QB_Vibration(milliseconds);
}

// Only Android carries the device's Java layer.
bool HasNativeLayer() {
    return Platform::IsAndroid();
}

bool IsPhone() {
    const RuntimePlatform p = Platform::Current();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

// Logs the reason and hands the same error back as a failed Result, so the log and the caller get
// one text.
Result<void> Refuse(Error error) {
    Log::Error(error.message);
    return error;
}
}  // namespace

void DeviceBridge::RequestPermission(const std::string& permission) {
    auto store = PreferenceStore::Default();
    // One counter serves all permissions. It goes up before the device is asked, so a state query
    // made during the request already reaches the device.
    store->SetInt(kPermissionRequestTimeKey, store->GetInt(kPermissionRequestTimeKey, 0) + 1);
    Native().QB_RequestPermission(permission);
}

int DeviceBridge::CheckPermissionState(const std::string& permission) {
    // A missing key reads as 0, so a fresh store answers denied here. After one request for any
    // permission the count is 1, and queries for the other permissions reach the device too.
    if (PreferenceStore::Default()->GetInt(kPermissionRequestTimeKey, 0) <= 0) {
        return kPermissionDenied;
    }
    return Native().QB_PermissionState(permission);
}

bool DeviceBridge::CheckPermission(const std::string& permission) {
    return Native().QB_HasPermission(permission);
}

bool DeviceBridge::CheckPermissionNeedShowDialog(const std::string& permission) {
    return Native().QB_PermissionNeedShowDialog(permission);
}

bool DeviceBridge::isVibrationEnable() {
    return TheState().enabled;
}

void DeviceBridge::SetVibrationEnable(bool enabled) {
    TheState().enabled = enabled;
}

void DeviceBridge::Vibrate(int milliseconds) {
    // The qualified name reaches the helper above; a plain Vibrate would find this class's own
    // one-argument member.
    engine::Vibrate(VibrationKind::Custom, milliseconds);
}

void DeviceBridge::VibrationAsLight() {
    engine::Vibrate(VibrationKind::Light, kLightMilliseconds);
}

void DeviceBridge::VibrationAsMedium() {
    engine::Vibrate(VibrationKind::Medium, kMediumMilliseconds);
}

void DeviceBridge::VibrationAsHeavy() {
    engine::Vibrate(VibrationKind::Heavy, kHeavyMilliseconds);
}

void DeviceBridge::VibrationAsSoft() {
    engine::Vibrate(VibrationKind::Soft, kSoftMilliseconds);
}

void DeviceBridge::VibrationAsRigid() {
    engine::Vibrate(VibrationKind::Rigid, kRigidMilliseconds);
}

bool DeviceBridge::HasVibrator() {
    if (!IsPhone()) return false;
    return Native().QB_HasVibration();
}

void DeviceBridge::ShowRateUsDialog() {
    State& s = TheState();
    // Counting does not depend on a handler or on the vibration setting, and it comes first so
    // that the handler reads a total that includes this prompt.
    ++s.rateUsDialogs;
    if (s.rateUsHandler) s.rateUsHandler();
    Native().QB_ShowRateUsDialog();
}

void DeviceBridge::ShowAlertDialog(const std::string& title, const std::string& message,
                                   const std::string& positiveText,
                                   std::shared_ptr<IDialogCallback> callback) {
    Native().QB_AlertDialog(title, message, positiveText, std::move(callback));
}

void DeviceBridge::ShowAlertDialog(const std::string& title, const std::string& message,
                                   const std::string& positiveText, const std::string& negativeText,
                                   std::shared_ptr<IDialogCallback> callback) {
    Native().QB_AlertDialogWithCallback(title, message, positiveText, negativeText,
                                        std::move(callback));
}

void DeviceBridge::ShowDatePickerWithCallback(const std::string& /*okText*/,
                                              const std::string& /*cancelText*/,
                                              std::shared_ptr<IDatePickerCallback> callback) {
    Native().QB_DatePickerWithCallback(std::move(callback));
}

void DeviceBridge::ShowToastMessage(const std::string& message) {
    if (!HasNativeLayer()) {
        Log::Warning("Unsupport platform");
        return;
    }
    Native().QB_ShowToastMessage(message);
}

Result<void> DeviceBridge::Share(const std::string& mediaPath, const std::string& subject,
                                 const std::string& message, int shareType) {
    if (!HasNativeLayer()) {
        Log::Warning("Unsupport platform");
        return Fail("Unsupport platform");
    }
    // An empty path means a share of text alone, so there is no file to look for.
    if (!mediaPath.empty()) {
        std::error_code ec;
        // The error_code form returns false where the other would throw, so an unreadable path is
        // refused like a missing one. A directory is refused as well.
        if (!std::filesystem::is_regular_file(mediaPath, ec)) {
            return Refuse(Fail("File not found at " + mediaPath, ErrorKind::NotFound));
        }
    }
    const std::string& authority = TheState().identifier;
    if (authority.empty()) return Refuse(Fail("Parameter 'authority' is null or empty!"));
    Native().QB_NativeShare(mediaPath, subject, message, authority, shareType);
    return {};
}

Result<void> DeviceBridge::Share(const std::string& subject, const std::string& message) {
    return Share("", subject, message, kShareImage);
}

const std::string& DeviceBridge::ApplicationIdentifier() {
    return TheState().identifier;
}

void DeviceBridge::SetApplicationIdentifier(std::string identifier) {
    TheState().identifier = std::move(identifier);
}

void DeviceBridge::SetNative(std::shared_ptr<IDeviceNative> native) {
    TheState().native = std::move(native);
}

// The reference is good only until SetNative or Reset lets go of the device behind it, so fetch it
// for each call instead of keeping it.
IDeviceNative& DeviceBridge::Native() {
    State& s = TheState();
    if (s.native) return *s.native;
    return *s.offline;
}

OfflineDevice& DeviceBridge::Offline() {
    return *TheState().offline;
}

void DeviceBridge::Print(const std::string& line) {
    Log::Info("[Device] " + line);
    // The log gets the line with its prefix, the printer gets it bare.
    if (TheState().printer) TheState().printer(line);
}

void DeviceBridge::SetPrinter(Printer printer) {
    TheState().printer = std::move(printer);
}

void DeviceBridge::SetHandler(Handler handler) {
    TheState().handler = std::move(handler);
}

const std::vector<DeviceBridge::Vibration>& DeviceBridge::Vibrations() {
    return TheState().vibrations;
}

int DeviceBridge::Count(VibrationKind kind) {
    // The kind indexes the array directly, so it must be one of the declared enumerators.
    return TheState().counts[static_cast<int>(kind)];
}

int DeviceBridge::RateUsDialogCount() {
    return TheState().rateUsDialogs;
}

void DeviceBridge::SetRateUsHandler(std::function<void()> handler) {
    TheState().rateUsHandler = std::move(handler);
}

void DeviceBridge::Reset() {
    // The old offline device and the bridge's share of an installed native layer are released
    // here, so references taken earlier from Offline or Native must not be used afterwards.
    TheState() = State{};
}

}  // namespace engine
