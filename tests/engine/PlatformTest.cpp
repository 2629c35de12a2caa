/*
 * Checks that the process-wide platform defaults to Android, can be switched, and returns to
 * Android on reset; the final reset leaves the default for later tests.
 */
#include <gtest/gtest.h>

#include "engine/Platform.h"

namespace {

using namespace engine;

TEST(GamePlatform, RunsAsAndroidUntilSwitchedAndResetsToIt) {
    Platform::Reset();
    EXPECT_EQ(Platform::Current(), RuntimePlatform::Android);
    EXPECT_TRUE(Platform::IsAndroid());
    Platform::Set(RuntimePlatform::IPhonePlayer);
    EXPECT_FALSE(Platform::IsAndroid());
    EXPECT_EQ(Platform::Current(), RuntimePlatform::IPhonePlayer);
    Platform::Reset();
    EXPECT_TRUE(Platform::IsAndroid());
}

}  // namespace
