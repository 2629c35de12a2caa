/*
 * Tests the game's device calls against an offline device that records what it is asked to do and
 * replays scripted answers. Permissions, sharing, vibration and dialogs are checked by what
 * reached that device and by what is returned. Dialog buttons take one more step: their action
 * waits in the main-thread queue until RunPending is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/OfflineDevice.h"
#include "engine/Permission.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "game/api/QB_APIController.h"
#include "support/PrefsFixture.h"

namespace {

using Game::QB_APIController;
using Permission = Game::QB_APIController::AndroidPermission;
using State = Game::QB_APIController::AndroidPermissionState;

class QB_APIControllerTest : public ::testing::Test {
  protected:
    // These services are shared by the whole process, so each test starts them afresh. The
    // in-memory store makes the count of permission requests begin at zero and keeps it off the
    // disk.
    QB_APIControllerTest() {
        engine::DeviceBridge::Reset();
        engine::Permission::Reset();
        engine::Platform::Reset();
        engine::PreferenceStore::SetDefault(
            std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory()));
    }
    ~QB_APIControllerTest() override {
        engine::DeviceBridge::Reset();
        engine::Permission::Reset();
        // A dialog action still waiting in the queue could otherwise run in a later test, after
        // the locals it refers to are gone.
        engine::MainThreadHandoff::Reset();
        engine::PreferenceStore::ResetDefault();
    }
    testing_support::TempFolder folder;
};

TEST_F(QB_APIControllerTest, APermissionIsNamedByItsMemberAfterTheAndroidPrefix) {
    // The last row casts a number to the enum and expects an empty name, not the bare prefix.
    const std::pair<Permission, const char*> cases[] = {
        {Permission::ACCESS_COARSE_LOCATION, "android.permission.ACCESS_COARSE_LOCATION"},
        {Permission::READ_EXTERNAL_STORAGE, "android.permission.READ_EXTERNAL_STORAGE"},
        {Permission::RECORD_AUDIO, "android.permission.RECORD_AUDIO"},
        {Permission::WRITE_EXTERNAL_STORAGE, "android.permission.WRITE_EXTERNAL_STORAGE"},
        {static_cast<Permission>(24), ""},
    };
    for (const auto& [permission, name] : cases)
        EXPECT_EQ(QB_APIController::PermissionName(permission), name);
}

TEST_F(QB_APIControllerTest, TheStateIsDeniedUntilARequestIsCountedThenTheDeviceAnswers) {
    EXPECT_EQ(QB_APIController::CheckPermissionState(Permission::CAMERA), State::PERMISSION_DENIED);
    // Checking the state must not ask the user: no request has reached the device so far.
    EXPECT_TRUE(engine::Permission::Requests().empty());
    // The request raises the stored count from 0 to 1, and from then on the device's own answer
    // decides the state.
    QB_APIController::RequestPermission(Permission::CAMERA);
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt(
                  QB_APIController::PP_PERMISSION_REQUEST_TIME, 0),
              1);
    engine::Permission::Grant("android.permission.CAMERA");
    EXPECT_EQ(QB_APIController::CheckPermissionState(Permission::CAMERA),
              State::PERMISSION_GRANTED);
}

TEST_F(QB_APIControllerTest, SharingAGifWhoseFileWasNeverWrittenFails) {
    // Neither the file nor its gif folder is created, so Share has to fail before the device sees
    // anything.
    const std::string path = (folder.path / "gif" / "run.gif").string();
    auto shared = QB_APIController::Share(path, "AppName", "ShareText",
                                          QB_APIController::ShareType::GIF);
    ASSERT_FALSE(shared.ok());
    EXPECT_EQ(shared.why(), "File not found at " + path);
    EXPECT_TRUE(engine::DeviceBridge::Offline().Shares().empty());
}

TEST_F(QB_APIControllerTest, TheVibrationSettingOffMakesNoDeviceCall) {
    QB_APIController::SetVibrationEnable(false);
    QB_APIController::VibrationAsMedium();
    // An explicit length is held back by the setting just like the preset one.
    QB_APIController::Vibration(300);
    EXPECT_TRUE(engine::DeviceBridge::Offline().VibrationLengths().empty());
    QB_APIController::SetVibrationEnable(true);
    QB_APIController::VibrationAsMedium();
    // A single 40 shows that the calls made while the setting was off were dropped, not saved up
    // for later.
    EXPECT_EQ(engine::DeviceBridge::Offline().VibrationLengths(), std::vector<int>{40});
}

TEST_F(QB_APIControllerTest, TheOwnMusicPermissionAlertRunsItsButtonOnTheMainThread) {
    bool opened = false;
    // The answer has to be scripted before the alert is shown, since the device takes it from
    // there instead of waiting for a user.
    engine::DeviceBridge::Offline().ScriptDialogAnswers(
        {engine::OfflineDevice::DialogAnswer::Positive});
    QB_APIController::ShowAlertDialog(
        "Permission Require!", "Allow the read permission to select your song", "OK",
        std::make_shared<Game::QBDialogCallback>([&] { opened = true; }, nullptr));
    // The button is already answered at this point, but its action may not run inside
    // ShowAlertDialog; RunPending below runs it.
    EXPECT_FALSE(opened);
    engine::MainThreadHandoff::RunPending();
    EXPECT_TRUE(opened);
    ASSERT_EQ(engine::DeviceBridge::Offline().Dialogs().size(), 1u);
    EXPECT_EQ(engine::DeviceBridge::Offline().Dialogs()[0].positiveText, "OK");
}

}  // namespace
