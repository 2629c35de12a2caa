/*
 * Mixes players into a source and pulls the result by hand with Pump, so output and positions are
 * known to the frame. A player joins the mix through AddAudioPlayer, which checks it first and
 * answers with a malfunction code, or through PlayOneShot, which makes a player of its own.
 * One-shot players sit in a list shared by the sources; finished ones stay there until the next
 * PlayOneShot on a working source disposes them. Closing a source leaves added players working.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BindingFixture.h"
#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/OboeAudioClipPlayer.h"
#include "audio_binding/clip/OboeAudioSource.h"

namespace {

using namespace Oboe::Clip;
using binding_test::BindingTest;

class OboeSources : public BindingTest {
  protected:
    // A constant value makes the expected mix a simple product or sum, whatever frame is looked
    // at.
    std::shared_ptr<OboeAudioClip> Clip(int frames, float value = 0.5f, int frequency = 48000) {
        return std::make_shared<OboeAudioClip>(Constant(frames, value, frequency));
    }
};

TEST_F(OboeSources, TheGamesSourceWorksAndTellsHowItOpened) {
    OboeAudioSource source(48000, PerformanceMode::LowLatency, SharingMode::Shared,
                           AudioApi::Unspecified, 384, 128);
    ASSERT_TRUE(source.Functional()) << source.Message().value_or("");
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::Functional);
    EXPECT_NE(source.Instance(), nullptr);
    ASSERT_TRUE(source.Message().has_value());
    // The message isn't reserved for errors: after success it holds text on how the source opened.
    EXPECT_FALSE(source.Message()->empty());
    EXPECT_FLOAT_EQ(source.Frequency(), 48000.0f);
    EXPECT_EQ(source.PlayerCount(), 0);
    EXPECT_GT(source.CalculateLatencyMillis(), 0.0);
}

TEST_F(OboeSources, AnAddedPlayerIsMixedExactlyAtItsVolume) {
    OboeAudioSource source;
    auto clip = Clip(1000, 0.5f);
    OboeAudioClipPlayer player(clip, true, false, false);
    player.SetVolume(0.5f);
    ASSERT_EQ(source.AddAudioPlayer(player), MalfunctionCode::Functional);
    EXPECT_EQ(source.PlayerCount(), 1);
    const auto out = Pump(source.Instance(), 96);
    // The clip's 0.5 times the volume of 0.5 gives 0.25 in each channel.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.25f) << i;
    // The position counts frames, not floats, so it moves by 96 although the output has two
    // channels.
    EXPECT_EQ(player.CurrentSample(), 96);
    // Removing takes the player out of the mix and nothing more: it keeps its renderer and its
    // position and could be added again.
    source.RemoveAudioPlayer(player);
    EXPECT_EQ(source.PlayerCount(), 0);
    EXPECT_TRUE(player.Functional());
    EXPECT_EQ(player.CurrentSample(), 96);
    for (float s : Pump(source.Instance(), 96)) ASSERT_FLOAT_EQ(s, 0.0f);
}

TEST_F(OboeSources, ALoopingPlayerWrapsAndPlayersAreSummed) {
    OboeAudioSource source;
    auto ramp = std::make_shared<OboeAudioClip>(Counting(50, 1));
    OboeAudioClipPlayer looping(ramp, true, true, false);
    OboeAudioClipPlayer flat(Clip(1000, 0.5f), true);
    source.AddAudioPlayer(looping);
    source.AddAudioPlayer(flat);
    const auto left = Left(Pump(source.Instance(), 96));
    // The ramp counts from 1, and the constant clip adds 0.5. Frame 49 is the last of the 50,
    // giving 50 + 0.5, and frame 50 starts over at 1 + 0.5.
    EXPECT_FLOAT_EQ(left[0], 1.5f);
    EXPECT_FLOAT_EQ(left[49], 50.5f);
    EXPECT_FLOAT_EQ(left[50], 1.5f);
    // 96 frames pumped less one full pass of 50 leaves 46.
    EXPECT_EQ(looping.CurrentSample(), 46);
}

TEST_F(OboeSources, AClipOfAnotherRateIsRefusedAndNothingIsAdded) {
    OboeAudioSource source;
    OboeAudioClipPlayer player(Clip(100, 0.5f, 44100), true);
    // Rates must be equal, since the source doesn't convert: 44100 against 48000 is refused before
    // the player reaches the mix.
    EXPECT_EQ(source.AddAudioPlayer(player), MalfunctionCode::FrequencyNotMatch);
    EXPECT_EQ(source.PlayerCount(), 0);
}

TEST_F(OboeSources, ADisposedPlayerIsRefusedAsNotMatchingAndAPlayerThatNeverWorkedSaysWhy) {
    OboeAudioSource source;
    OboeAudioClipPlayer disposed(Clip(100), true);
    disposed.Dispose();
    // A disposed player reads a frequency of 0, which isn't 48000, so the answer is a mismatch and
    // not Disposed. A caller can't tell the two cases apart by this code.
    EXPECT_EQ(source.AddAudioPlayer(disposed), MalfunctionCode::FrequencyNotMatch);
    auto deadClip = Clip(100);
    deadClip->Dispose();
    OboeAudioClipPlayer broken(deadClip, true);
    EXPECT_EQ(source.AddAudioPlayer(broken), MalfunctionCode::ErrorOnCreating);
    EXPECT_EQ(source.PlayerCount(), 0);
}

TEST_F(OboeSources, PlayOneShotDropsFinishedOneShotsKeepsTheRestInOrderAndAppendsTheNewOne) {
    OboeAudioSource source;
    auto shortClip = Clip(10);
    auto longClip = Clip(48000);
    source.PlayOneShot(shortClip);
    source.PlayOneShot(longClip);
    source.PlayOneShot(shortClip);
    // PlayOneShot purges on each call, but nothing has been pumped yet, so none has finished and
    // all three are kept.
    ASSERT_EQ(OboeAudioSource::OneShotPlayers().size(), 3u);
    // Held by value, because the next PlayOneShot changes the list and the dropped players are
    // still inspected afterwards.
    const auto first = OboeAudioSource::OneShotPlayers()[0];
    const auto kept = OboeAudioSource::OneShotPlayers()[1];
    const auto third = OboeAudioSource::OneShotPlayers()[2];
    Pump(source.Instance(), 96);  // the short ones end and leave the mix
    // The native mix has let go of the two 10-frame clips by itself, while the shared list still
    // holds their players until the purge below.
    EXPECT_EQ(source.PlayerCount(), 1);

    source.PlayOneShot(shortClip);
    const auto& players = OboeAudioSource::OneShotPlayers();
    // Three players less two finished ones plus the new one. The long clip's player moves from
    // index 1 to 0, and the new one comes last.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0], kept);
    EXPECT_TRUE(players[1]->Playing());
    EXPECT_EQ(first->MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(third->MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(source.PlayerCount(), 2);
}

TEST_F(OboeSources, OneShotsAreSharedByEverySource) {
    OboeAudioSource a;
    OboeAudioSource b(48000, PerformanceMode::LowLatency, SharingMode::Shared, AudioApi::AAudio);
    a.PlayOneShot(Clip(10));
    // Runs a's 10-frame clip to its end, so the purge started by b has something to dispose.
    Pump(a.Instance(), 96);
    b.PlayOneShot(Clip(10));
    ASSERT_EQ(OboeAudioSource::OneShotPlayers().size(), 1u)
        << "b's purge disposed a's finished one-shot";
    // The list is shared but the mixes are not: b counts its own one-shot alone.
    EXPECT_EQ(b.PlayerCount(), 1);
}

TEST_F(OboeSources, ALatencyTunerCanBeSwitchedOnAndOff) {
    OboeAudioSource source;
    const double before = source.CalculateLatencyMillis();
    EXPECT_TRUE(source.EngageLatencyTuner());
    // The tuner may lower the latency or leave it as it is, but must not raise it; switching it
    // off brings back the exact earlier value.
    EXPECT_LE(source.CalculateLatencyMillis(), before);
    source.DisengageLatencyTuner();
    EXPECT_DOUBLE_EQ(source.CalculateLatencyMillis(), before);
}

TEST_F(OboeSources, DisposeClosesTheSourceOnceAndLeavesItsPlayers) {
    OboeAudioSource source;
    OboeAudioClipPlayer player(Clip(100), true);
    source.AddAudioPlayer(player);
    source.Dispose();
    EXPECT_FALSE(source.Functional());
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(source.PlayerCount(), 0);
    EXPECT_DOUBLE_EQ(source.CalculateLatencyMillis(), 0.0);
    // A closed source refuses a player that works with ErrorOnCreating, although its own code is
    // Disposed.
    EXPECT_EQ(source.AddAudioPlayer(player), MalfunctionCode::ErrorOnCreating);
    EXPECT_TRUE(player.Functional());
    // Counted after the first Dispose, so an unchanged number shows that the second one releases
    // nothing.
    const int live = LiveHandles();
    source.Dispose();
    EXPECT_EQ(LiveHandles(), live);
}

TEST_F(OboeSources, OffAndroidASourceIsInertAndCallsNothing) {
    engine::Platform::Set(engine::RuntimePlatform::LinuxPlayer);
    OboeAudioSource source;
    EXPECT_FALSE(source.Functional());
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::PlatformIsNotAndroid);
    EXPECT_FALSE(source.Message().has_value());
    EXPECT_FLOAT_EQ(source.Frequency(), 0.0f);
    EXPECT_EQ(source.PlayerCount(), 0);
    auto clip = Clip(100);
    OboeAudioClipPlayer player(clip, true);
    EXPECT_EQ(source.AddAudioPlayer(player), MalfunctionCode::ErrorOnCreating);
    source.PlayOneShot(clip);
    // No player is put in the shared list if the source can't play it. One stored here would never
    // be pumped, so it would stay for other sources to find.
    EXPECT_TRUE(OboeAudioSource::OneShotPlayers().empty());
    EXPECT_FALSE(source.EngageLatencyTuner());
    EXPECT_EQ(LiveHandles(), 0);
}

TEST_F(OboeSources, AFailedCreationKeepsTheNativeMessageAndReleasesTheSource) {
    // Comes before the constructor, which is where the device is opened.
    hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE);
    OboeAudioSource source;
    EXPECT_FALSE(source.Functional());
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    EXPECT_EQ(source.Instance(), nullptr);
    ASSERT_TRUE(source.Message().has_value());
    EXPECT_FALSE(source.Message()->empty());
    // The requested rate is kept after a failed creation, unlike off Android, where the rate reads
    // 0. A frequency above 0 is therefore no sign of a working source.
    EXPECT_FLOAT_EQ(source.Frequency(), 48000.0f);
    EXPECT_EQ(LiveHandles(), 0);
    // The clip itself works here, so the list stays empty because of the source alone.
    source.PlayOneShot(Clip(10));
    EXPECT_TRUE(OboeAudioSource::OneShotPlayers().empty());
}

TEST_F(OboeSources, WithoutTheNativeLibraryASourceReportsErrorOnCreating) {
    Absent();
    OboeAudioSource source;
    EXPECT_FALSE(source.Functional());
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    ASSERT_TRUE(source.Message().has_value());
    // The native side can't supply a text in this case, so the message has to come from the
    // binding.
    EXPECT_NE(source.Message()->find("not available"), std::string::npos) << *source.Message();
    EXPECT_EQ(source.PlayerCount(), 0);
    auto clip = Clip(100);
    OboeAudioClipPlayer player(clip, true);
    EXPECT_EQ(source.AddAudioPlayer(player), MalfunctionCode::ErrorOnCreating);
    source.PlayOneShot(clip);
    EXPECT_TRUE(OboeAudioSource::OneShotPlayers().empty());
    EXPECT_DOUBLE_EQ(source.CalculateLatencyMillis(), 0.0);
    source.Dispose();
    // A source that never opened keeps ErrorOnCreating after Dispose; Disposed is for one that had
    // worked.
    EXPECT_EQ(source.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
}

}  // namespace
