/*
 * DeviceBridge's static calls are checked against two native layers. The first fixture installs a
 * RecordingDevice, whose list of calls shows what the bridge passes on and what it stops before
 * the device. The derived fixture removes it, so the bridge falls back to its offline device,
 * which prints, keeps records and gives scripted answers. Those answers wait in MainThreadHandoff
 * until RunPending is called. Bridge, permission, platform, handoff and default preferences are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DatePickerCallbackProxy.h"
#include "engine/DeviceBridge.h"
#include "engine/DialogCallbackProxy.h"
#include "engine/OfflineDevice.h"
#include "engine/Permission.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

using engine::DeviceBridge;

// A native layer that keeps every call it gets, with its arguments, and answers as told.
class RecordingDevice : public engine::IDeviceNative {
  public:
    std::vector<std::string> calls;
    // Granted by default, so a Denied result in a test that leaves this alone comes from the
    // bridge and not from the device.
    int permissionState = DeviceBridge::kPermissionGranted;

    void QB_RequestPermission(const std::string& p) override { calls.push_back("request " + p); }
    int QB_PermissionState(const std::string& p) override {
        calls.push_back("state " + p);
        return permissionState;
    }
    bool QB_HasPermission(const std::string& p) override {
        calls.push_back("has " + p);
        return true;
    }
    bool QB_PermissionNeedShowDialog(const std::string& p) override {
        calls.push_back("explain " + p);
        return false;
    }
    void QB_Vibration(int ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
    bool QB_HasVibration() override {
        calls.push_back("has vibrator");
        return true;
    }
    void QB_ShowRateUsDialog() override { calls.push_back("rate us"); }
    // The callback is dropped here, so a dialog shown on this device is never answered, and tests
    // can pass nullptr for it.
    void QB_AlertDialog(const std::string& t, const std::string& m, const std::string& p,
                        std::shared_ptr<engine::IDialogCallback>) override {
        calls.push_back("alert " + t + "|" + m + "|" + p);
    }
    void QB_AlertDialogWithCallback(const std::string& t, const std::string& m,
                                    const std::string& p, const std::string& n,
                                    std::shared_ptr<engine::IDialogCallback>) override {
        calls.push_back("alert2 " + t + "|" + m + "|" + p + "|" + n);
    }
    // The native call has no parameter for button texts, so those given to the bridge cannot show
    // up in the record.
    void QB_DatePickerWithCallback(std::shared_ptr<engine::IDatePickerCallback>) override {
        calls.push_back("date picker");
    }
    void QB_ShowToastMessage(const std::string& m) override { calls.push_back("toast " + m); }
    // An empty path leaves nothing between "share " and the first bar, which is how a text-only
    // share can be told from a file share.
    void QB_NativeShare(const std::string& path, const std::string& s, const std::string& m,
                        const std::string& a, int type) override {
        calls.push_back("share " + path + "|" + s + "|" + m + "|" + a + "|" + std::to_string(type));
    }
};

class DeviceBridgeOperationsTest : public ::testing::Test {
  protected:
    DeviceBridgeOperationsTest() {
        // State left by an earlier test in the same process would change counts and answers, so
        // everything static is cleared before this test's store and device are installed.
        DeviceBridge::Reset();
        engine::Permission::Reset();
        engine::Platform::Reset();
        engine::MainThreadHandoff::Reset();
        // An in-memory store makes the request counter start from nothing and keeps the test away
        // from saved preferences.
        store = std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory());
        engine::PreferenceStore::SetDefault(store);
        // device is declared further down, but its member initializer has already run when this
        // body starts, so the pointer is set.
        DeviceBridge::SetNative(device);
    }
    ~DeviceBridgeOperationsTest() override {
        // Static state outlives the fixture, so it is cleared again for tests that do not use this
        // class.
        DeviceBridge::Reset();
        engine::Permission::Reset();
        engine::Platform::Reset();
        engine::MainThreadHandoff::Reset();
        engine::PreferenceStore::ResetDefault();
    }

    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<engine::PreferenceStore> store;
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
};

TEST_F(DeviceBridgeOperationsTest, EachVibrationPassesItsLengthAndNoneCallsTheDeviceWhileOff) {
    // Heavy, soft and rigid share the length 200, so this table cannot tell those three apart if
    // they were swapped.
    const struct {
        const char* name;
        std::function<void()> vibrate;
        const char* call;
    } cases[] = {
        {"light", DeviceBridge::VibrationAsLight, "vibrate 20"},
        {"medium", DeviceBridge::VibrationAsMedium, "vibrate 40"},
        {"heavy", DeviceBridge::VibrationAsHeavy, "vibrate 200"},
        {"soft", DeviceBridge::VibrationAsSoft, "vibrate 200"},
        {"rigid", DeviceBridge::VibrationAsRigid, "vibrate 200"},
        {"custom", [] { DeviceBridge::Vibrate(75); }, "vibrate 75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty list lets the comparison below prove that exactly one call was
        // made for this case.
        device->calls.clear();
        // The switch is turned off first, so a call that ignores it is noticed before the enabled
        // run adds its own entry.
        DeviceBridge::SetVibrationEnable(false);
        c.vibrate();
        EXPECT_TRUE(device->calls.empty());
        DeviceBridge::SetVibrationEnable(true);
        c.vibrate();
        EXPECT_EQ(device->calls, std::vector<std::string>{c.call});
    }
    // Vibrate ran twice in the last case, once while off and once while on. The count of 1 shows
    // that suppressed vibrations are not counted.
    EXPECT_EQ(DeviceBridge::Count(DeviceBridge::VibrationKind::Custom), 1);
}

TEST_F(DeviceBridgeOperationsTest, APermissionStateBeforeAnyRequestIsDeniedWithoutAskingTheDevice) {
    const std::string camera = "android.permission.CAMERA";
    // The device would answer Granted, so Denied together with an empty call list shows that the
    // bridge decided by itself.
    EXPECT_EQ(DeviceBridge::CheckPermissionState(camera), DeviceBridge::kPermissionDenied);
    EXPECT_TRUE(device->calls.empty());

    DeviceBridge::RequestPermission(camera);
    EXPECT_EQ(store->GetInt(DeviceBridge::kPermissionRequestTimeKey, 0), 1);
    // After a first request the bridge passes the question on, and the device's Granted comes
    // back.
    EXPECT_EQ(DeviceBridge::CheckPermissionState(camera), DeviceBridge::kPermissionGranted);
    EXPECT_EQ(device->calls, (std::vector<std::string>{"request " + camera, "state " + camera}));

    DeviceBridge::RequestPermission(camera);
    // The stored value counts requests, not distinct permissions: asking for the same one again
    // raises it from 1 to 2.
    EXPECT_EQ(store->GetInt(DeviceBridge::kPermissionRequestTimeKey, 0), 2);
}

TEST_F(DeviceBridgeOperationsTest, SharingAMissingFileFailsWithItsPathAndSharesNothing) {
    // The folder is real but the file is never created, so the failure is about the file itself.
    const std::string missing = (folder.path / "never-written.gif").string();
    auto shared = DeviceBridge::Share(missing, "Rider", "Look", DeviceBridge::kShareGif);
    ASSERT_FALSE(shared.ok());
    EXPECT_EQ(shared.why(), "File not found at " + missing);
    EXPECT_EQ(shared.kind(), engine::ErrorKind::NotFound);
    EXPECT_TRUE(log.sink->Contains("File not found at " + missing, engine::LogLevel::Error));
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(DeviceBridgeOperationsTest, AnExistingFileIsSharedWithTheApplicationsIdentifierAsAuthority) {
    const std::string gif = (folder.path / "run.gif").string();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Share looks for it.
    std::ofstream(gif) << "GIF89a";
    ASSERT_TRUE(DeviceBridge::Share(gif, "Rider", "Look", DeviceBridge::kShareGif).ok());
    // The form without a path sends an empty path and type 0, and it succeeds although there is no
    // file to find.
    ASSERT_TRUE(DeviceBridge::Share("Rider", "Text only").ok());
    const std::string id = DeviceBridge::kDefaultApplicationIdentifier;
    EXPECT_EQ(device->calls,
              (std::vector<std::string>{"share " + gif + "|Rider|Look|" + id + "|1",
                                        "share |Rider|Text only|" + id + "|0"}));
}

TEST_F(DeviceBridgeOperationsTest, WithoutAnApplicationIdentifierNothingIsShared) {
    // The identifier is passed to the device as the share's authority. When it is empty, the
    // bridge fails before any device call.
    DeviceBridge::SetApplicationIdentifier("");
    auto shared = DeviceBridge::Share("Rider", "Text only");
    ASSERT_FALSE(shared.ok());
    EXPECT_EQ(shared.why(), "Parameter 'authority' is null or empty!");
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(DeviceBridgeOperationsTest, OffThePhoneToastsAndSharesOnlyWarnAndNoVibratorIsAskedFor) {
    engine::Platform::Set(engine::RuntimePlatform::LinuxPlayer);
    DeviceBridge::ShowToastMessage("Saved");
    EXPECT_FALSE(DeviceBridge::Share("Rider", "Text").ok());
    // RecordingDevice would answer true, so this false comes from the platform check.
    EXPECT_FALSE(DeviceBridge::HasVibrator());
    EXPECT_TRUE(device->calls.empty());
    // Three calls were made but two warnings are expected, one for the toast and one for the
    // share. HasVibrator answers false silently.
    EXPECT_EQ(log.sink->Count("Unsupport platform", engine::LogLevel::Warning), 2u);

    engine::Platform::Set(engine::RuntimePlatform::Android);
    EXPECT_TRUE(DeviceBridge::HasVibrator());
    DeviceBridge::ShowToastMessage("Saved");
    EXPECT_EQ(device->calls, (std::vector<std::string>{"has vibrator", "toast Saved"}));
}

TEST_F(DeviceBridgeOperationsTest, DialogsPassTheirTextsInOrderAndTheDatePickerOnlyItsCallback) {
    DeviceBridge::ShowAlertDialog("T", "M", "OK", nullptr);
    DeviceBridge::ShowAlertDialog("T", "M", "Yes", "No", nullptr);
    // "Pick" and "Cancel" are dropped on the way: the record below holds just "date picker".
    DeviceBridge::ShowDatePickerWithCallback("Pick", "Cancel", nullptr);
    DeviceBridge::ShowRateUsDialog();
    EXPECT_EQ(device->calls, (std::vector<std::string>{"alert T|M|OK", "alert2 T|M|Yes|No",
                                                       "date picker", "rate us"}));
    EXPECT_EQ(DeviceBridge::RateUsDialogCount(), 1);
}

// The offline device: what a phone shows is printed, answers follow the script.
class OfflineDeviceTest : public DeviceBridgeOperationsTest {
  protected:
    OfflineDeviceTest() {
        // The base constructor has already installed the recording device. Passing null removes
        // it, and calls then go to the device that Offline() returns.
        DeviceBridge::SetNative(nullptr);
        // Printed lines are collected in the fixture, so tests can compare the exact text and its
        // order.
        DeviceBridge::SetPrinter([this](const std::string& line) { printed.push_back(line); });
    }

    std::vector<std::string> printed;
};

TEST_F(OfflineDeviceTest, DialogsAreAnsweredAsScriptedThenNegatively) {
    auto& offline = DeviceBridge::Offline();
    // One answer is scripted for two dialogs. The first uses it up, and the second finds none left
    // and is answered negatively.
    offline.ScriptDialogAnswers({engine::OfflineDevice::DialogAnswer::Positive});
    std::vector<std::string> answers;
    for (int i = 0; i < 2; ++i) {
        DeviceBridge::ShowAlertDialog(
            "Permission Require!", "Allow it", "OK", "Later",
            std::make_shared<engine::DialogCallbackProxy>([&] { answers.push_back("positive"); },
                                                          [&] { answers.push_back("negative"); }));
    }
    // Answers reach the game on the main thread, at the next drain.
    EXPECT_TRUE(answers.empty());
    // Both answers were queued when their dialogs were shown, so a single drain runs two callbacks
    // in that order.
    EXPECT_EQ(engine::MainThreadHandoff::RunPending(), 2u);
    EXPECT_EQ(answers, (std::vector<std::string>{"positive", "negative"}));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], "dialog \"Permission Require!\": \"Allow it\" [OK] [Later] -> positive");
    EXPECT_EQ(printed[1], "dialog \"Permission Require!\": \"Allow it\" [OK] [Later] -> negative");
    ASSERT_EQ(offline.Dialogs().size(), 2u);
    EXPECT_EQ(offline.Dialogs()[1].negativeText, "Later");
}

TEST_F(OfflineDeviceTest, ToastsSharesAndTheRateUsPromptArePrintedAndKept) {
    const std::string gif = (folder.path / "run.gif").string();
    std::ofstream(gif) << "GIF89a";
    DeviceBridge::ShowToastMessage("Upload complete");
    ASSERT_TRUE(DeviceBridge::Share(gif, "Rider", "My run", DeviceBridge::kShareGif).ok());
    DeviceBridge::ShowRateUsDialog();
    // Share type 1 is printed as the word GIF, and the authority sent along with a share is not
    // part of the line.
    EXPECT_EQ(printed, (std::vector<std::string>{"toast \"Upload complete\"",
                                                 "share GIF " + gif + ": \"Rider\" \"My run\"",
                                                 "rate-us prompt"}));
    EXPECT_EQ(DeviceBridge::Offline().Toasts(), std::vector<std::string>{"Upload complete"});
    ASSERT_EQ(DeviceBridge::Offline().Shares().size(), 1u);
    EXPECT_EQ(DeviceBridge::Offline().Shares()[0].shareType, DeviceBridge::kShareGif);
    // The log receives the same text as the printer, with "[Device] " in front.
    EXPECT_TRUE(log.sink->Contains("[Device] toast \"Upload complete\"", engine::LogLevel::Info));
}

TEST_F(OfflineDeviceTest, ADatePickerAnswersWithTheScriptedDateOrIsCancelled) {
    std::vector<std::string> dates;
    auto proxy = std::make_shared<engine::DatePickerCallbackProxy>(
        [&](const std::string& date) { dates.push_back(date); });
    // One date for two pickers: the first delivers it, and the second is cancelled and adds
    // nothing to dates.
    DeviceBridge::Offline().ScriptDates({"2026-12-27"});
    DeviceBridge::ShowDatePickerWithCallback("OK", "Cancel", proxy);
    DeviceBridge::ShowDatePickerWithCallback("OK", "Cancel", proxy);
    // Picker results are queued like dialog answers, so dates stays empty until this drain.
    engine::MainThreadHandoff::RunPending();
    EXPECT_EQ(dates, std::vector<std::string>{"2026-12-27"});
    EXPECT_EQ(printed,
              (std::vector<std::string>{"date picker -> 2026-12-27", "date picker -> cancelled"}));
}

TEST_F(OfflineDeviceTest, OfflinePermissionsFollowWhatThePlatformGranted) {
    const std::string mic = "android.permission.RECORD_AUDIO";
    DeviceBridge::RequestPermission(mic);
    // A request alone grants nothing on the offline device. The state changes once
    // Permission::Grant is called, as the checks below show.
    EXPECT_EQ(DeviceBridge::CheckPermissionState(mic), DeviceBridge::kPermissionDenied);
    EXPECT_TRUE(DeviceBridge::CheckPermissionNeedShowDialog(mic));
    engine::Permission::Grant(mic);
    EXPECT_EQ(DeviceBridge::CheckPermissionState(mic), DeviceBridge::kPermissionGranted);
    EXPECT_TRUE(DeviceBridge::CheckPermission(mic));
    EXPECT_FALSE(DeviceBridge::CheckPermissionNeedShowDialog(mic));
    // One entry remains after one request, so neither granting nor checking a permission is
    // recorded as a request.
    EXPECT_EQ(engine::Permission::Requests(), std::vector<std::string>{mic});
}

TEST_F(OfflineDeviceTest, TheOfflineDeviceKeepsEveryVibrationLength) {
    DeviceBridge::VibrationAsMedium();
    DeviceBridge::Vibrate(120);
    // Preset and custom vibrations land in one list in call order: 40 from the medium preset, then
    // 120.
    EXPECT_EQ(DeviceBridge::Offline().VibrationLengths(), (std::vector<int>{40, 120}));
}

}  // namespace
