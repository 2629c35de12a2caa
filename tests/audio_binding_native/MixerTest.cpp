// MixerTest.cpp - the clip mixer on the manual device: what a source's output holds for
// renderers with volume, position, looping, one-shot ends, mono and stereo clips, and the
// renderer limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "OboevaleFixture.h"

namespace {

using namespace oboevale_test;
using ::testing::FloatEq;
using ::testing::Pointwise;

// Drives the mixer step by step: a test fills clips, puts renderers on them, adds these to a
// source and pumps a chosen number of frames, so the expected samples can be worked out by hand.
// The output is interleaved stereo, two samples a frame, and Channel picks one side of it. Mixing
// also changes state (position, rendering flag, membership), so the getters are read after the
// pump they describe. The later tests turn to clip memory, latency and the opening of a source.
class MixerTest : public OboevaleTest {};

TEST_F(MixerTest, PlayingRendererSoundsFromItsCurrentFrameScaledByItsVolume) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}, 1);
    // The three flags are rendering, looping and one-shot, in that order.
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);
    OboeAudioClipRenderer_SetVolume(renderer, 0.5f);
    OboeAudioClipRenderer_SetCurrentFrame(renderer, 2);
    OboeAudioSource_AddRenderer(source, renderer);

    std::vector<float> out = Pump(source, 4);

    // Frames 2 to 5 at half volume: 0.3 * 0.5 = 0.15 up to 0.6 * 0.5 = 0.3. The position ends at 2
    // + 4 = 6, short of the 8 frames, so the renderer is still rendering.
    std::vector<float> expected = {0.15f, 0.2f, 0.25f, 0.3f};
    EXPECT_THAT(Channel(out, 0), Pointwise(FloatEq(), expected));
    EXPECT_EQ(6, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));
}

TEST_F(MixerTest, MonoClipIsDuplicatedToBothChannelsAndStereoClipKeepsItsChannels) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle mono = MakeClip({0.25f, 0.5f}, 1);
    // Four samples, but two frames: left and right have opposite signs, so swapped or averaged
    // channels would show.
    OboevaleHandle stereo = MakeClip({0.125f, -0.125f, 0.0625f, -0.0625f}, 2);
    OboevaleHandle a = OboeAudioClipRenderer_Ctor(mono, 1, 0, 0);
    OboevaleHandle b = OboeAudioClipRenderer_Ctor(stereo, 1, 0, 0);

    OboeAudioSource_AddRenderer(source, a);
    std::vector<float> monoOut = Pump(source, 2);
    EXPECT_THAT(monoOut, Pointwise(FloatEq(), std::vector<float>{0.25f, 0.25f, 0.5f, 0.5f}));

    // A plain renderer stays in its source after its end, so it is taken out before the stereo one
    // is heard alone.
    OboeAudioSource_RemoveRenderer(source, a);
    OboeAudioSource_AddRenderer(source, b);
    std::vector<float> stereoOut = Pump(source, 2);
    EXPECT_THAT(stereoOut,
                Pointwise(FloatEq(), std::vector<float>{0.125f, -0.125f, 0.0625f, -0.0625f}));
}

TEST_F(MixerTest, ClipWithMoreThanTwoChannelsPlaysItsFirstTwo) {
    OboevaleHandle source = MakeSource();
    // Two frames of three samples. The 0.9 of each frame is dropped, but still counts in the
    // stride: frame 1 starts at sample 3.
    OboevaleHandle clip = MakeClip({0.1f, 0.2f, 0.9f, 0.3f, 0.4f, 0.9f}, 3);
    OboeAudioSource_AddRenderer(source, OboeAudioClipRenderer_Ctor(clip, 1, 0, 0));

    EXPECT_THAT(Pump(source, 2), Pointwise(FloatEq(), std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(MixerTest, RenderersInOneSourceAreSummed) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({0.25f, 0.25f, 0.25f}, 1);
    OboevaleHandle a = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);
    OboevaleHandle b = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);
    // A volume above 1 is kept as a gain: 0.25 + 0.25 * 2 = 0.75.
    OboeAudioClipRenderer_SetVolume(b, 2.0f);
    OboeAudioSource_AddRenderer(source, a);
    OboeAudioSource_AddRenderer(source, b);

    EXPECT_THAT(Channel(Pump(source, 3), 1),
                Pointwise(FloatEq(), std::vector<float>{0.75f, 0.75f, 0.75f}));
}

TEST_F(MixerTest, LoopingRendererWrapsToFrameZeroWithoutAGap) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1.0f, 2.0f, 3.0f}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(source, renderer);

    // Seven frames from a clip of three make two whole passes and one frame more, so the position
    // is 7 - 2 * 3 = 1. Samples above 1.0 come out as they are: the mix is not limited to that
    // range.
    EXPECT_THAT(Channel(Pump(source, 7), 0),
                Pointwise(FloatEq(), std::vector<float>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetLooping(renderer));
}

TEST_F(MixerTest, PlainRendererStopsAtTheEndGoesBackToFrameZeroAndStaysInTheMix) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1.0f, 2.0f, 3.0f}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);
    OboeAudioSource_AddRenderer(source, renderer);

    // The clip covers three of the five frames and the rest is silence. The end clears the
    // rendering flag and rewinds, but the count stays 1, so setting the flag is enough to hear it
    // again.
    EXPECT_THAT(Channel(Pump(source, 5), 0),
                Pointwise(FloatEq(), std::vector<float>{1, 2, 3, 0, 0}));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(renderer));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(source));

    // Playing it again starts from the beginning.
    OboeAudioClipRenderer_SetRendering(renderer, 1);
    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{1, 2}));
}

TEST_F(MixerTest, OneShotRendererPlaysOnceThenLeavesTheMixAndStaysValid) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);
    OboeAudioSource_AddRenderer(source, renderer);

    EXPECT_THAT(Channel(Pump(source, 3), 0),
                Pointwise(FloatEq(), std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(source));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));

    // Two frames are left for a pump of three: the end falls inside it, the last frame is silent,
    // and the renderer has left by the time the call returns.
    EXPECT_THAT(Channel(Pump(source, 3), 0),
                Pointwise(FloatEq(), std::vector<float>{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(renderer));
    EXPECT_FLOAT_EQ(1.0f, OboeAudioClipRenderer_GetVolume(renderer));

    // Destroyed without being removed first.
    int32_t before = oboevale_test_live_handle_count();
    OboeAudioClipRenderer_Dtor(renderer);
    EXPECT_EQ(before - 1, oboevale_test_live_handle_count());
    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
}

TEST_F(MixerTest, OneShotThatEndsExactlyWithABurstLeavesAtThatBurst) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip(std::vector<float>(96, 0.25f), 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);
    OboeAudioSource_AddRenderer(source, renderer);

    // The clip is as long as the pump, so no frame is left over to find the end with: the end has
    // to be seen when the position reaches 96, not at the next mix.
    Pump(source, 96);

    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(renderer));
}

TEST_F(MixerTest, OneShotThatIsNotMixedKeepsReportingRendering) {
    OboevaleHandle clip = MakeClip({0.5f}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);

    // Nothing moves the position of a renderer outside a source, so it does not reach its end.
    // Code that waits for the flag to fall has to add the renderer first.
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));
}

TEST_F(MixerTest, RendererThatIsNotRenderingIsSilentAndKeepsItsPosition) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1, 2, 3, 4}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 0, 0, 0);
    OboeAudioClipRenderer_SetCurrentFrame(renderer, 1);
    // Being in a source and rendering are separate: it is added while silent, and setting the flag
    // later is enough to start it from frame 1.
    OboeAudioSource_AddRenderer(source, renderer);

    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{0, 0}));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetCurrentFrame(renderer));

    OboeAudioClipRenderer_SetRendering(renderer, 7);  // any non-zero value is true
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));
    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{2, 3}));
}

TEST_F(MixerTest, RemovedRendererNoLongerSoundsAndKeepsItsState) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1, 1, 1, 1}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(source, renderer);
    Pump(source, 1);

    OboeAudioSource_RemoveRenderer(source, renderer);

    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{0, 0}));
    // One frame was mixed before the removal; the two pumped after it did not move the position.
    EXPECT_EQ(1, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(renderer));
}

TEST_F(MixerTest, SourceHoldsAtMostItsRendererLimit) {
    OboevaleHandle source = MakeSource(384, 2);
    OboevaleHandle clip = MakeClip({1}, 1);
    OboevaleHandle a = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboevaleHandle b = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboevaleHandle c = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(source, a);
    OboeAudioSource_AddRenderer(source, b);
    // Over the limit: the call has no result, so the count is what tells that it was refused.
    OboeAudioSource_AddRenderer(source, c);

    EXPECT_EQ(2, OboeAudioSource_GetRendererCount(source));
    EXPECT_THAT(Channel(Pump(source, 1), 0), Pointwise(FloatEq(), std::vector<float>{2}));

    // The refused renderer is in no mix, so it can join once there is room.
    OboeAudioSource_RemoveRenderer(source, a);
    OboeAudioSource_AddRenderer(source, c);
    EXPECT_EQ(2, OboeAudioSource_GetRendererCount(source));
}

TEST_F(MixerTest, RendererIsInOneMixOnlyOnce) {
    OboevaleHandle first = MakeSource();
    OboevaleHandle second = MakeSource();
    OboevaleHandle clip = MakeClip({1, 1}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);

    OboeAudioSource_AddRenderer(first, renderer);
    OboeAudioSource_AddRenderer(first, renderer);
    // A renderer already in one source is refused by another, not moved to it; it has to leave the
    // first one before.
    OboeAudioSource_AddRenderer(second, renderer);

    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(first));
    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(second));
    // Removing it from a source it is not in changes nothing.
    OboeAudioSource_RemoveRenderer(second, renderer);
    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(first));
}

TEST_F(MixerTest, DestroyedRendererLeavesItsMix) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1, 1}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(source, renderer);

    OboeAudioClipRenderer_Dtor(renderer);

    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{0, 0}));
}

TEST_F(MixerTest, DestroyedSourceLetsItsRenderersJoinAnotherSource) {
    OboevaleHandle first = MakeSource();
    OboevaleHandle second = MakeSource();
    OboevaleHandle clip = MakeClip({0.5f}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(first, renderer);

    // The renderer outlives its source and is released from it; without that it would count as
    // taken and the next add would be refused.
    OboeAudioSource_Dtor(first);
    OboeAudioSource_AddRenderer(second, renderer);

    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(second));
    EXPECT_THAT(Channel(Pump(second, 1), 0), Pointwise(FloatEq(), std::vector<float>{0.5f}));
}

TEST_F(MixerTest, SourceThatWasNeverCreatedTakesNoRenderer) {
    // The constructor gives a live handle with no stream behind it; the source takes renderers
    // once Create has opened one.
    OboevaleHandle source = OboeAudioSource_Ctor();
    OboevaleHandle clip = MakeClip({1}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);

    OboeAudioSource_AddRenderer(source, renderer);

    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
    EXPECT_DOUBLE_EQ(0.0, OboeAudioSource_CalculateLatencyMillis(source));
    EXPECT_EQ(0, OboeAudioSource_EngageLatencyTuner(source));
    // The handle is live, so the answer is about the source not being open, and not
    // kErrorInvalidHandle, even with a null buffer.
    EXPECT_EQ(kErrorInvalidState, oboevale_test_pump_output(source, nullptr, 1));
}

TEST_F(MixerTest, FreedClipSilencesItsRendererAndEndsItUnlessLooping) {
    OboevaleHandle source = MakeSource();
    OboevaleHandle clip = MakeClip({1, 1, 1, 1}, 1);
    // This one is a one-shot, so its end takes it out of the source, which the count below shows.
    OboevaleHandle plain = OboeAudioClipRenderer_Ctor(clip, 1, 0, 1);
    OboevaleHandle looping = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
    OboeAudioSource_AddRenderer(source, plain);
    OboeAudioSource_AddRenderer(source, looping);
    Pump(source, 1);

    // Both renderers are at frame 1 of a clip that now has no frames. That counts as the end for
    // the first, while the looping one goes on rendering silence.
    OboeAudioClip_Free(clip);

    EXPECT_THAT(Channel(Pump(source, 2), 0), Pointwise(FloatEq(), std::vector<float>{0, 0}));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(plain));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetRendering(looping));
    EXPECT_EQ(1, OboeAudioSource_GetRendererCount(source));  // the one-shot left
}

TEST_F(MixerTest, NegativeFrameIsTakenAsZeroAndNonFiniteVolumeIsIgnored) {
    OboevaleHandle clip = MakeClip({1, 2}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 0, 0, 0);
    // Not the default of 1, so the last check tells an ignored NaN or infinity from a reset
    // volume.
    OboeAudioClipRenderer_SetVolume(renderer, 0.25f);

    OboeAudioClipRenderer_SetCurrentFrame(renderer, -5);
    OboeAudioClipRenderer_SetVolume(renderer, std::numeric_limits<float>::quiet_NaN());
    OboeAudioClipRenderer_SetVolume(renderer, std::numeric_limits<float>::infinity());

    EXPECT_EQ(0, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_FLOAT_EQ(0.25f, OboeAudioClipRenderer_GetVolume(renderer));
}

TEST_F(MixerTest, NewRendererHasFullVolumeFrameZeroAndItsFlags) {
    OboevaleHandle clip = MakeClip({1, 2}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 0, 1, 0);

    EXPECT_FLOAT_EQ(1.0f, OboeAudioClipRenderer_GetVolume(renderer));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetCurrentFrame(renderer));
    EXPECT_EQ(0, OboeAudioClipRenderer_GetRendering(renderer));
    EXPECT_EQ(1, OboeAudioClipRenderer_GetLooping(renderer));
    EXPECT_EQ(clip, OboeAudioClipRenderer_GetAudioClip(renderer));
}

TEST_F(MixerTest, RendererOfADestroyedClipNamesNoClip) {
    OboevaleHandle clip = MakeClip({1, 2}, 1);
    OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 0, 0);

    // The renderer's handle stays live, but it no longer leads to a clip; a new renderer cannot be
    // made from the dead handle either.
    OboeAudioClip_Dtor(clip);

    EXPECT_EQ(nullptr, OboeAudioClipRenderer_GetAudioClip(renderer));
    EXPECT_EQ(nullptr, OboeAudioClipRenderer_Ctor(clip, 1, 0, 0));
}

TEST_F(MixerTest, AllocatedClipHoldsZeroedInterleavedRoomUntilFreed) {
    OboevaleHandle clip = OboeAudioClip_Ctor();
    EXPECT_EQ(0, OboeAudioClip_GetFrames(clip));
    EXPECT_EQ(nullptr, OboeAudioClip_GetBuffer(clip));

    // Room is frames times channels: 10000 * 2 = 20000 floats, the last at index 19999.
    OboeAudioClip_Alloc(clip, 10000, 2);
    EXPECT_EQ(10000, OboeAudioClip_GetFrames(clip));
    EXPECT_EQ(2, OboeAudioClip_GetChannels(clip));
    float* buffer = OboeAudioClip_GetBuffer(clip);
    ASSERT_NE(nullptr, buffer);
    EXPECT_FLOAT_EQ(0.0f, buffer[0]);
    EXPECT_FLOAT_EQ(0.0f, buffer[19999]);

    // Freeing empties the clip but leaves its handle live; a pointer taken from GetBuffer must not
    // be used after this.
    OboeAudioClip_Free(clip);
    EXPECT_EQ(0, OboeAudioClip_GetFrames(clip));
    EXPECT_EQ(0, OboeAudioClip_GetChannels(clip));
    EXPECT_EQ(nullptr, OboeAudioClip_GetBuffer(clip));
}

TEST_F(MixerTest, ClipAllocationThatMakesNoSenseLeavesTheClipEmpty) {
    struct Case {
        int32_t frames;
        int32_t channels;
    };
    for (Case c : {Case{0, 1}, Case{-4, 2}, Case{100, 0}, Case{INT32_MAX, 8}}) {
        // Starts with two frames, so the 0 below shows that a refused allocation also drops what
        // the clip held. The last case asks for 2147483647 * 8 samples, a product that overflows
        // 32 bits.
        OboevaleHandle clip = MakeClip({1, 2}, 1);
        OboeAudioClip_Alloc(clip, c.frames, c.channels);
        EXPECT_EQ(0, OboeAudioClip_GetFrames(clip)) << c.frames << "x" << c.channels;
        EXPECT_EQ(nullptr, OboeAudioClip_GetBuffer(clip));
    }
}

TEST_F(MixerTest, LatencyIsWhatTheDeviceBufferImplies) {
    struct Case {
        int32_t performanceMode;
        int32_t bufferSize;
        double millis;
    };
    // Bursts: 96 frames at low latency, 480 for none; the buffer is whole bursts.
    for (Case c : {Case{kLowLatency, 384, 8.0}, Case{kLowLatency, 100, 4.0},
                   Case{kPerformanceNone, 384, 10.0}, Case{kPerformanceNone, 960, 20.0}}) {
        OboevaleHandle source = OboeAudioSource_Ctor();
        char message[300];
        ASSERT_EQ(kOK, OboeAudioSource_Create(source, 48000, c.performanceMode, kShared, 0, message,
                                              c.bufferSize, 128));
        // At 48 frames a millisecond: 384 is four bursts of 96, 384 / 48 = 8 ms; 100 is rounded up
        // to two bursts, 192 / 48 = 4 ms; 384 with a burst of 480 becomes 480, 10 ms; 960 is two
        // of those, 20 ms.
        EXPECT_DOUBLE_EQ(c.millis, OboeAudioSource_CalculateLatencyMillis(source))
            << c.performanceMode << " " << c.bufferSize;
    }
}

TEST_F(MixerTest, LatencyTunerShrinksTheBufferToABurstUntilDisengaged) {
    OboevaleHandle source = MakeSource(384);

    // One burst is 96 frames, 96 / 48 = 2 ms. Disengaging brings back the 384 frames asked for at
    // creation, 8 ms.
    EXPECT_EQ(1, OboeAudioSource_EngageLatencyTuner(source));
    EXPECT_DOUBLE_EQ(2.0, OboeAudioSource_CalculateLatencyMillis(source));

    OboeAudioSource_DisengageLatencyTuner(source);
    EXPECT_DOUBLE_EQ(8.0, OboeAudioSource_CalculateLatencyMillis(source));
}

TEST_F(MixerTest, CreateWritesADescriptionOfTheOpenStream) {
    OboevaleHandle source = OboeAudioSource_Ctor();
    char message[300];
    // No byte is zero beforehand, so the end of the string must be written by Create; the size
    // check below shows that it falls within the 300 bytes.
    std::memset(message, 'x', sizeof message);

    ASSERT_EQ(kOK,
              OboeAudioSource_Create(source, 48000, kLowLatency, kShared, 2, message, 384, 128));

    std::string text(message);
    EXPECT_LT(text.size(), sizeof message);
    EXPECT_NE(std::string::npos, text.find("48000 Hz")) << text;
    EXPECT_NE(std::string::npos, text.find("LowLatency")) << text;
    EXPECT_NE(std::string::npos, text.find("AAudio")) << text;
    EXPECT_NE(std::string::npos, text.find("384 frames")) << text;
}

TEST_F(MixerTest, CreateRefusesBadSettingsWithAResultAndAMessage) {
    struct Case {
        int32_t sampleRate, performanceMode, sharingMode, audioApi, bufferSize, limit, result;
    };
    // Each row departs in one field from 48000, 12, 1, 0, 384, 128, so the result belongs to that
    // field. The rates 0 and 1000 have an error of their own; the other fields share
    // kErrorIllegalArgument.
    for (Case c : {Case{0, 12, 1, 0, 384, 128, kErrorInvalidRate},
                   Case{1000, 12, 1, 0, 384, 128, kErrorInvalidRate},
                   Case{48000, 3, 1, 0, 384, 128, kErrorIllegalArgument},
                   Case{48000, 12, 5, 0, 384, 128, kErrorIllegalArgument},
                   Case{48000, 12, 1, 9, 384, 128, kErrorIllegalArgument},
                   Case{48000, 12, 1, 0, 0, 128, kErrorIllegalArgument},
                   Case{48000, 12, 1, 0, 384, 0, kErrorIllegalArgument}}) {
        OboevaleHandle source = OboeAudioSource_Ctor();
        char message[300] = {};
        EXPECT_EQ(c.result,
                  OboeAudioSource_Create(source, c.sampleRate, c.performanceMode, c.sharingMode,
                                         c.audioApi, message, c.bufferSize, c.limit));
        EXPECT_EQ(0, std::string(message).find("Failed to open the output stream")) << message;
        OboeAudioSource_Dtor(source);
    }
}

TEST_F(MixerTest, CreateFailsWhenNoDeviceIsAvailableOrTheSourceIsOpenAlready) {
    OboevaleHandle source = MakeSource();
    char message[300];
    EXPECT_EQ(kErrorInvalidState,
              OboeAudioSource_Create(source, 48000, kLowLatency, kShared, 0, message, 384, 128));

    // Switched after MakeSource, which needs a device that opens.
    oboevale_test_set_device_mode(OBOEVALE_DEVICE_UNAVAILABLE);
    OboevaleHandle other = OboeAudioSource_Ctor();
    // A failed open leaves the source unopened: the second try below gets the same error, not
    // kErrorInvalidState.
    EXPECT_EQ(kErrorUnavailable,
              OboeAudioSource_Create(other, 48000, kLowLatency, kShared, 0, message, 384, 128));
    EXPECT_NE(std::string::npos, std::string(message).find("ErrorUnavailable")) << message;
    // A null message buffer is allowed.
    EXPECT_EQ(kErrorUnavailable,
              OboeAudioSource_Create(other, 48000, kLowLatency, kShared, 0, nullptr, 384, 128));
}

TEST_F(MixerTest, DestroyedSourceFreesItsHandle) {
    int32_t before = oboevale_test_live_handle_count();
    OboevaleHandle source = MakeSource();
    // A source is one handle: the stream opened for it is not counted.
    EXPECT_EQ(before + 1, oboevale_test_live_handle_count());

    OboeAudioSource_Dtor(source);

    EXPECT_EQ(before, oboevale_test_live_handle_count());
    EXPECT_EQ(0, OboeAudioSource_GetRendererCount(source));
}

}  // namespace
