/*
 * Checks that the run's Init copies the stored vibration setting into DeviceBridge and then keeps
 * it in step through the setting-change event. The bridge's state is static and shared between
 * tests, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/DeviceBridge.h"
#include "game/RunObjectsFixture.h"
#include "game/SettingController.h"

namespace {

using engine::DeviceBridge;
using Setting = Game::SettingController::BoolSetting;

class RunVibrationSettingTest : public game_test::RunObjectsTest {
  protected:
    RunVibrationSettingTest() { DeviceBridge::Reset(); }
    ~RunVibrationSettingTest() override { DeviceBridge::Reset(); }
};

TEST_F(RunVibrationSettingTest, StartUpCopiesTheVibrationSettingAndFollowsItsChanges) {
    Game::SettingController::SetSetting(Setting::Vibration, false);
    run->Init();
    EXPECT_FALSE(DeviceBridge::isVibrationEnable());
    // Asked for while vibration is off, this must leave the list empty, so the later count of one
    // belongs to the second request alone.
    DeviceBridge::VibrationAsMedium();
    EXPECT_TRUE(DeviceBridge::Vibrations().empty());
    Game::SettingController::SetSetting(Setting::Vibration, true);
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    Game::SettingController::SetSetting(Setting::Music, false);  // another setting: no change
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    DeviceBridge::VibrationAsMedium();
    EXPECT_EQ(DeviceBridge::Vibrations().size(), 1u);
}

TEST_F(RunVibrationSettingTest, ASecondStartUpLeavesOneListener) {
    // Counted first because other listeners may already be registered; two Init calls may add just
    // one.
    const size_t before = Game::SettingController::OnSettingChange.Count();
    run->Init();
    run->Init();
    EXPECT_EQ(Game::SettingController::OnSettingChange.Count(), before + 1);
    Game::SettingController::SetSetting(Setting::Vibration, false);
    EXPECT_FALSE(DeviceBridge::isVibrationEnable());
}

}  // namespace
