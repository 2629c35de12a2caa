/*
 * Checks a bridge whose switch, vibration record, counts and handlers are all reached through
 * static calls. A vibration request passes the enable switch first; when the switch is on, it is
 * recorded, counted and passed to an installed handler as a length in milliseconds. The rate-us
 * prompt has its own count and handler and takes no notice of the switch. Since that state
 * outlives a test, the fixture resets it on both sides of each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/DeviceBridge.h"

namespace {

using engine::DeviceBridge;
using Kind = engine::DeviceBridge::VibrationKind;

class DeviceBridgeTest : public ::testing::Test {
  protected:
    DeviceBridgeTest() { DeviceBridge::Reset(); }
    ~DeviceBridgeTest() override { DeviceBridge::Reset(); }
};

TEST_F(DeviceBridgeTest, VibrationIsEnabledUntilTurnedOff) {
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    DeviceBridge::SetVibrationEnable(false);
    EXPECT_FALSE(DeviceBridge::isVibrationEnable());
}

TEST_F(DeviceBridgeTest, LightAndMediumVibrationsAreRecordedInOrderWithTheirLengths) {
    DeviceBridge::VibrationAsMedium();
    DeviceBridge::VibrationAsLight();
    DeviceBridge::VibrationAsMedium();
    const auto& v = DeviceBridge::Vibrations();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].kind, Kind::Medium);
    EXPECT_EQ(v[0].milliseconds, 40);
    EXPECT_EQ(v[1].kind, Kind::Light);
    EXPECT_EQ(v[1].milliseconds, 20);
    EXPECT_EQ(v[2].kind, Kind::Medium);
    EXPECT_EQ(DeviceBridge::Count(Kind::Medium), 2);
    EXPECT_EQ(DeviceBridge::Count(Kind::Light), 1);
}

TEST_F(DeviceBridgeTest, TheRecordKeepsTheLatestVibrationsAndTheCountsKeepEveryOne) {
    // Fills the record exactly, so the light vibration that follows is call 1025. The record stays
    // at 1024 by dropping its oldest entry, a medium one, which leaves a medium in front and the
    // light one at the back. The counts are kept apart from the record and lose nothing.
    for (size_t i = 0; i < DeviceBridge::kMaxRecorded; ++i) DeviceBridge::VibrationAsMedium();
    DeviceBridge::VibrationAsLight();
    const auto& v = DeviceBridge::Vibrations();
    ASSERT_EQ(v.size(), DeviceBridge::kMaxRecorded);
    EXPECT_EQ(v.back().kind, Kind::Light);
    EXPECT_EQ(v.front().kind, Kind::Medium);
    EXPECT_EQ(DeviceBridge::Count(Kind::Medium), 1024);
    EXPECT_EQ(DeviceBridge::Count(Kind::Light), 1);
}

TEST_F(DeviceBridgeTest, NothingReachesThePlatformWhileVibrationIsDisabled) {
    std::vector<int> platform;
    // The handler refers to a local vector, so it must not be called once this test body has
    // ended.
    DeviceBridge::SetHandler([&](int ms) { platform.push_back(ms); });
    DeviceBridge::SetVibrationEnable(false);
    DeviceBridge::VibrationAsLight();
    DeviceBridge::VibrationAsMedium();
    EXPECT_TRUE(DeviceBridge::Vibrations().empty());
    EXPECT_TRUE(platform.empty());
    DeviceBridge::SetVibrationEnable(true);
    DeviceBridge::VibrationAsLight();
    // Only the 20 arrives: requests made while disabled are dropped, not held back and replayed on
    // enabling.
    EXPECT_EQ(platform, std::vector<int>{20});
    EXPECT_EQ(DeviceBridge::Vibrations().size(), 1u);
}

TEST_F(DeviceBridgeTest, ResetEnablesAgainAndForgetsTheRecord) {
    DeviceBridge::VibrationAsLight();
    DeviceBridge::SetVibrationEnable(false);
    DeviceBridge::Reset();
    EXPECT_TRUE(DeviceBridge::isVibrationEnable());
    EXPECT_TRUE(DeviceBridge::Vibrations().empty());
    EXPECT_EQ(DeviceBridge::Count(Kind::Light), 0);
}

TEST_F(DeviceBridgeTest, TheRateUsPromptIsCountedAndHandedToAnInstalledHandler) {
    DeviceBridge::ShowRateUsDialog();
    EXPECT_EQ(DeviceBridge::RateUsDialogCount(), 1);
    int platform = 0;
    DeviceBridge::SetRateUsHandler([&] { ++platform; });
    DeviceBridge::ShowRateUsDialog();
    EXPECT_EQ(DeviceBridge::RateUsDialogCount(), 2);
    EXPECT_EQ(platform, 1);
    // Vibration being off does not hold the prompt back.
    DeviceBridge::SetVibrationEnable(false);
    DeviceBridge::ShowRateUsDialog();
    EXPECT_EQ(platform, 2);
    DeviceBridge::Reset();
    EXPECT_EQ(DeviceBridge::RateUsDialogCount(), 0);
    DeviceBridge::ShowRateUsDialog();
    EXPECT_EQ(platform, 2);  // the handler went with the reset
}

}  // namespace
