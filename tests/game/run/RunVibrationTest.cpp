/*
 * Follows vibration from the stored setting to the device: Init copies the setting into
 * DeviceBridge and listens for changes, and LevelManager asks for a vibration on each hit note.
 * The bridge keeps its flag and its list of vibrations in static state, so the fixture clears them
 * around every test.
 */
#include <gtest/gtest.h>

#include "engine/DeviceBridge.h"
#include "game/RunObjectsFixture.h"
#include "game/SettingController.h"
#include "game/run/LevelManager.h"

namespace {

using engine::DeviceBridge;
using Setting = Game::SettingController::BoolSetting;

class RunVibrationTest : public game_test::RunObjectsTest {
  protected:
    RunVibrationTest() { DeviceBridge::Reset(); }
    ~RunVibrationTest() override { DeviceBridge::Reset(); }
};

TEST_F(RunVibrationTest, StartUpCopiesTheVibrationSettingAndFollowsItsChanges) {
    Game::SettingController::SetSetting(Setting::Vibration, false);
    run->Init();
    EXPECT_FALSE(DeviceBridge::isVibrationEnable());
    DeviceBridge::VibrationAsMedium();
    EXPECT_TRUE(DeviceBridge::Vibrations().empty());
    Game::SettingController::SetSetting(Setting::Vibration, true);
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    Game::SettingController::SetSetting(Setting::Music, false);  // another setting: no change
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    DeviceBridge::VibrationAsMedium();
    EXPECT_EQ(DeviceBridge::Vibrations().size(), 1u);
}

TEST_F(RunVibrationTest, ASecondStartUpLeavesOneListener) {
    // The starting count is taken as it is, so the check holds whatever else is listening.
    const size_t before = Game::SettingController::OnSettingChange.Count();
    run->Init();
    run->Init();
    EXPECT_EQ(Game::SettingController::OnSettingChange.Count(), before + 1);
    Game::SettingController::SetSetting(Setting::Vibration, false);
    EXPECT_FALSE(DeviceBridge::isVibrationEnable());
}

// Init isn't called in this body, so the three vibrations expected rely on the enabled state that
// Reset leaves behind.
TEST_F(RunVibrationTest, EveryHitNoteVibratesMediumWhetherNormalTapOrSoda) {
    auto* level = engine::GameObject::Create("Level", scene)->AddComponent<Game::LevelManager>();
    auto* normal = MakeNoteTemplate<Game::NoteBehaviour>("Normal");
    auto* tap = MakeNoteTemplate<Game::NoteBehaviour_Tap>("Tap");
    auto* soda = MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda");
    // The list type is spelled out because the three pointers have different types, from which a
    // plain braced list could not deduce one.
    for (Game::NoteBehaviourBase* t :
         std::initializer_list<Game::NoteBehaviourBase*>{normal, tap, soda})
        level->OnNoteHit({0, 0, 0}, Take<Game::NoteBehaviourBase>(t, 1.0f, {0, 0, 0}), true);
    const auto& vibrations = DeviceBridge::Vibrations();
    ASSERT_EQ(vibrations.size(), 3u);
    for (const auto& v : vibrations) EXPECT_EQ(v.kind, DeviceBridge::VibrationKind::Medium);
    // Switched off directly on the bridge, without the setting; the fourth hit must then leave the
    // count at three.
    DeviceBridge::SetVibrationEnable(false);
    level->OnNoteHit({0, 0, 0}, Take<Game::NoteBehaviourBase>(normal, 2.0f, {0, 0, 0}), true);
    EXPECT_EQ(vibrations.size(), 3u);
}

}  // namespace
