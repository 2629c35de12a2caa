/*
 * Exercises the settings as a static, cached layer over the preference store. Tests seed the store
 * through the provider, let Init settle the number settings, read with GetSetting, and look at the
 * raw stored form with Stored. Since a value is kept after its first read, seeding has to come
 * before that read, or be followed by Reset or an applied snapshot. On/off settings announce their
 * changes through an event, while number settings stay silent.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/RuntimePlatform.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameFixture.h"
#include "game/SettingController.h"

namespace {

using EntityToPrefs::PrefsProvider;
using Game::SettingController;
using Bool = SettingController::BoolSetting;
using Int = SettingController::IntSetting;

class SettingControllerTest : public game_test::GameTest {
  protected:
    std::vector<std::pair<Bool, bool>> changes;
    // Records each announced on/off change in order. The handler holds this, so it must not be
    // invoked once the fixture is gone.
    void Listen() {
        SettingController::OnSettingChange.Add(
            [this](Bool s, bool on) { changes.emplace_back(s, on); });
    }
};

TEST_F(SettingControllerTest, OnAFreshInstallEveryOnOffSettingIsOnAndInitGivesTheNumberDefaults) {
    // Read before any Init, so being on comes from the read's own default and not from Init.
    for (Bool s : {Bool::SFX, Bool::Music, Bool::Vibration, Bool::Sensitive, Bool::GraphicLevel,
                   Bool::ArrowHint}) {
        EXPECT_TRUE(SettingController::GetSetting(s)) << SettingController::KeyOf(s);
    }
    SettingController controller;
    controller.Init();
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 60);
    EXPECT_EQ(SettingController::GetSetting(Int::VFXInt), 2);
    // Init also writes its defaults to the store, as ints, instead of only holding them in memory.
    EXPECT_EQ(Stored("SensitiveInt"), "<int 60>");
    EXPECT_EQ(Stored("VFXInt"), "<int 2>");
}

TEST_F(SettingControllerTest, OnAndroidTheFirstVfxLevelIsZero) {
    engine::SetRuntimePlatform(engine::RuntimePlatform::Android);
    SettingController controller;
    controller.Init();
    // The platform is put back before the value is read. The result is still 0 and not 2, so the
    // choice was made during Init.
    engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(SettingController::GetSetting(Int::VFXInt), 0);
}

TEST_F(SettingControllerTest, AStoredSensitiveOffGivesTheMidSensitivityAndStoredNumbersAreKept) {
    // An old on/off value of 0 turns into sensitivity 35 where a fresh install gets 60. The stored
    // VFX level 1 wins over the default 2.
    provider->SetInt("Sensitive", 0);
    provider->SetInt("VFXInt", 1);
    SettingController controller;
    controller.Init();
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 35);
    EXPECT_EQ(SettingController::GetSetting(Int::VFXInt), 1);
}

TEST_F(SettingControllerTest, SettingsAreStoredAsIntsUnderTheirMemberNamesAndOnlyOneIsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // The values 2 and -1 separate "equal to 1" from "not zero": both must read as off.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // Without this the value cached by the first case would answer for the later ones,
        // whatever was stored.
        SettingController::Reset();
        provider->SetInt("SFX", c.stored);
        EXPECT_EQ(SettingController::GetSetting(Bool::SFX), c.on) << c.stored;
    }
    SettingController::SetSetting(Bool::ArrowHint, false);
    EXPECT_EQ(Stored("ArrowHint"), "<int 0>");
    SettingController::SetSetting(Int::SensitiveInt, 44);
    EXPECT_EQ(Stored("SensitiveInt"), "<int 44>");
}

TEST_F(SettingControllerTest, SwitchingTwiceReturnsToTheFirstValueAndAnnouncesBothChanges) {
    Listen();
    // The returned value is the new one: music starts on, so the first switch gives false and the
    // second true.
    EXPECT_FALSE(SettingController::SwitchSetting(Bool::Music));
    EXPECT_TRUE(SettingController::SwitchSetting(Bool::Music));
    EXPECT_EQ(changes,
              (std::vector<std::pair<Bool, bool>>{{Bool::Music, false}, {Bool::Music, true}}));
    SettingController::SetSetting(Bool::Music, true);  // announced although unchanged
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SettingControllerTest, ANumberSettingChangeRaisesNoEvent) {
    Listen();
    int intEvents = 0;
    // Both events are watched, because a number change must raise neither of them.
    SettingController::OnIntSettingChange.Add([&](Int, int32_t) { ++intEvents; });
    SettingController::SetSetting(Int::VFXInt, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(intEvents, 0);
}

TEST_F(SettingControllerTest, ValuesAreCachedAfterTheFirstRead) {
    EXPECT_TRUE(SettingController::GetSetting(Bool::Vibration));
    // Written straight to the store, which leaves the cached true in place, so the second read
    // does not see the 0.
    provider->SetInt("Vibration", 0);  // behind the settings' back
    EXPECT_TRUE(SettingController::GetSetting(Bool::Vibration));
}

TEST_F(SettingControllerTest,
       ASettingReadButNeverChangedSurvivesACloudSnapshotAsTheValueThePlayerSaw) {
    SettingController controller;
    controller.Init();
    EXPECT_TRUE(SettingController::GetSetting(Bool::SFX));
    auto snapshot = PrefsProvider::GetSnapShot();
    // Nothing was stored for SFX before the read above, yet the snapshot holds 1: a default that
    // was read is carried along like a chosen value.
    EXPECT_EQ(snapshot.intData.at("SFX"), 1);
    // Restore on another device.
    provider->entries.clear();
    // The snapshot goes through its compressed form and back before it is applied, so this covers
    // the packing as well as the restore.
    PrefsProvider::ApplySnapShot(
        PrefsProvider::DecompressSnapShot(PrefsProvider::GetCompressSnapShot(snapshot)));
    EXPECT_TRUE(SettingController::GetSetting(Bool::SFX));
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 60);
}

TEST_F(SettingControllerTest, AnAppliedSnapshotIsReadInsteadOfTheCachedValues) {
    SettingController controller;
    controller.Init();
    EXPECT_TRUE(SettingController::GetSetting(Bool::Music));
    // Only the int map is filled. Both values were already cached, as on and 60, so reading off
    // and 50 shows that applying a snapshot drops the cache, with no second Init.
    PrefsProvider::ApplySnapShot(
        PrefsProvider::SnapShotData({{"Music", 0}, {"SensitiveInt", 50}}, {}, {}, {}));
    EXPECT_FALSE(SettingController::GetSetting(Bool::Music));
    EXPECT_EQ(SettingController::GetSetting(Int::SensitiveInt), 50);
}

TEST_F(SettingControllerTest, TallScreensLowerTheRenderScale) {
    // At 2400 the scale drops from 1.0 to 0.75, while at 1800 the given 0.9 comes back unchanged.
    EXPECT_FLOAT_EQ(SettingController::AutoSetRenderScale(2400.0f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(SettingController::AutoSetRenderScale(1800.0f, 0.9f), 0.9f);
}

}  // namespace
