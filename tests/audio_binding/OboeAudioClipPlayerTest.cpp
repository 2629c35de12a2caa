/*
 * Drives a clip player through creation, seeking, pausing, stopping and disposal, and compares
 * what it reports with the native handles still alive. A player needs the Android platform, the
 * native library and a working clip; lacking one of them it stays inert, gives a reason through
 * its malfunction code and reads as zero. The player releases its own renderer but leaves the
 * clip, which it shares with the caller, untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BindingFixture.h"
#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"

namespace {

using namespace Oboe::Clip;
using binding_test::BindingTest;

class OboePlayers : public BindingTest {
  protected:
    // The defaults give one second of mono sound, so a time in seconds times 48000 is the frame
    // number.
    std::shared_ptr<OboeAudioClip> Clip(int frames = 48000, int frequency = 48000) {
        return std::make_shared<OboeAudioClip>(Counting(frames, 1, frequency));
    }
};

TEST_F(OboePlayers, ANewPlayerTakesItsFlagsAndStartsAtFrameZero) {
    auto clip = Clip();
    OboeAudioClipPlayer player(clip, true, true, false);
    ASSERT_TRUE(player.Functional());
    EXPECT_EQ(player.MalfunctionCode(), MalfunctionCode::Functional);
    EXPECT_EQ(player.OboeAudioClip(), clip);
    EXPECT_TRUE(player.Playing());
    EXPECT_TRUE(player.Looping());
    EXPECT_EQ(player.CurrentSample(), 0);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(player.Frequency(), 48000.0f);
    player.SetLooping(false);
    // Zero is a legal volume for a working player; Functional(), not the volume, tells silence
    // from failure.
    player.SetVolume(0.0f);
    EXPECT_FALSE(player.Looping());
    EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
}

TEST_F(OboePlayers, TimeIsTheFrameOverTheClipsFrequency) {
    OboeAudioClipPlayer player(Clip());
    // 24000 frames / 48000 Hz = 0.5 s; the other way, 0.25 s * 48000 = frame 12000.
    player.SetCurrentSample(24000);
    EXPECT_FLOAT_EQ(player.Time(), 0.5f);
    player.SetTime(0.25f);
    EXPECT_EQ(player.CurrentSample(), 12000);
    player.SetTime(0.0000999f);  // 4.8 frames, truncated
    EXPECT_EQ(player.CurrentSample(), 4);
}

TEST_F(OboePlayers, StopRewindsAndPauseKeepsThePosition) {
    OboeAudioClipPlayer player(Clip());
    player.Play();
    player.SetCurrentSample(500);
    // Pause and Stop both clear Playing. They differ in the position: 500 survives the pause and
    // the second Play, and goes back to 0 on Stop.
    player.Pause();
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.CurrentSample(), 500);
    player.Play();
    EXPECT_TRUE(player.Playing());
    player.Stop();
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.CurrentSample(), 0);
}

TEST_F(OboePlayers, DisposeReleasesTheRendererOnceAndDropsTheClip) {
    auto clip = Clip();
    OboeAudioClipPlayer player(clip, true);
    // Moves off frame 0 so that the zero read after disposal can't be mistaken for a position that
    // never changed.
    player.SetCurrentSample(10);
    // Counted while both clip and renderer are alive, so a drop of exactly one shows that the
    // renderer went and the clip stayed.
    const int live = LiveHandles();
    player.Dispose();
    EXPECT_EQ(LiveHandles(), live - 1);
    EXPECT_FALSE(player.Functional());
    EXPECT_EQ(player.MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(player.OboeAudioClip(), nullptr);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.CurrentSample(), 0);
    EXPECT_FLOAT_EQ(player.Time(), 0.0f);
    EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
    EXPECT_FLOAT_EQ(player.Frequency(), 0.0f);
    // A second call must not release the same handle again; the count stays at one below the
    // start.
    player.Dispose();
    EXPECT_EQ(LiveHandles(), live - 1);
    EXPECT_TRUE(clip->Functional()) << "the clip is not the player's to release";
}

TEST_F(OboePlayers, APlayerOfADisposedOrMissingClipDoesNotWork) {
    auto clip = Clip();
    clip->Dispose();
    // Asking for playback at creation doesn't help: without a working clip no renderer can be
    // made, and a null clip is treated the same way as a disposed one.
    OboeAudioClipPlayer ofDisposed(clip, true);
    EXPECT_FALSE(ofDisposed.Functional());
    EXPECT_EQ(ofDisposed.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    EXPECT_FALSE(ofDisposed.Playing());
    OboeAudioClipPlayer ofNone(nullptr, true);
    EXPECT_FALSE(ofNone.Functional());
    EXPECT_EQ(ofNone.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    EXPECT_FLOAT_EQ(ofNone.Frequency(), 0.0f);
}

TEST_F(OboePlayers, OffAndroidAPlayerIsInert) {
    auto clip = Clip();
    // The switch comes after the clip was made, so the clip itself works and the platform is the
    // sole reason for the player's failure.
    engine::Platform::Set(engine::RuntimePlatform::LinuxPlayer);
    const int live = LiveHandles();
    OboeAudioClipPlayer player(clip, true);
    EXPECT_FALSE(player.Functional());
    EXPECT_EQ(player.MalfunctionCode(), MalfunctionCode::PlatformIsNotAndroid);
    EXPECT_EQ(player.OboeAudioClip(), nullptr);
    EXPECT_FLOAT_EQ(player.Frequency(), 0.0f);
    player.Play();
    // No clip is held here, so there is no frequency to turn seconds into frames; the call has to
    // do nothing.
    player.SetTime(1.0f);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(LiveHandles(), live);
}

TEST_F(OboePlayers, WithoutTheNativeLibraryAPlayerDoesNothingAndReadsZero) {
    // Taken away before the clip is made, so clip and player both lack their native side. On
    // Android this counts as a failed creation, not as a wrong platform.
    Absent();
    auto clip = Clip();
    OboeAudioClipPlayer player(clip, true, true, true);
    EXPECT_FALSE(player.Functional());
    EXPECT_EQ(player.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    player.Play();
    player.SetVolume(1.0f);
    player.SetCurrentSample(5);
    EXPECT_FALSE(player.Playing());
    // Looping was passed as true but reads false: an inert player doesn't echo its constructor
    // arguments.
    EXPECT_FALSE(player.Looping());
    EXPECT_EQ(player.CurrentSample(), 0);
    EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
    EXPECT_FLOAT_EQ(player.Time(), 0.0f);
}

}  // namespace
