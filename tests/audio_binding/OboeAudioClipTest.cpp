/*
 * Copies engine clips into native clips and compares the two sample by sample, then follows a clip
 * through unloading, reloading and disposal. Loading goes through a staging block of at most 4096
 * floats, cut down to whole frames, and LoadPlan exposes the resulting chunks so they can be
 * checked without any native call. A clip that could not be created keeps its first malfunction
 * code, whatever is called on it later.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BindingFixture.h"
#include "audio_binding/clip/OboeAudioClip.h"
#include "audio_binding/clip/Wrapper.h"

namespace {

using namespace Oboe::Clip;
using binding_test::BindingTest;
using Chunk = OboeAudioClip::Chunk;

class OboeClips : public BindingTest {
  protected:
    // The native buffer of a loaded clip.
    static std::vector<float> NativeSamples(const OboeAudioClip& clip) {
        // A clip without a buffer gives an empty vector. Otherwise the length is frames times
        // channels, widened to size_t before multiplying so that the product isn't computed in
        // int.
        const float* buffer = Wrapper::OboeAudioClip_GetBuffer(clip.Instance());
        if (!buffer) return {};
        return std::vector<float>(buffer,
                                  buffer + static_cast<size_t>(clip.Samples()) * clip.Channels());
    }
    static std::vector<float> EngineSamples(const engine::AudioClip& clip) {
        std::vector<float> out(static_cast<size_t>(clip.samples()) * clip.channels());
        // The size of the vector sets how much is read, starting at frame 0.
        clip.GetData(out, 0);
        return out;
    }
};

TEST_F(OboeClips, LoadCopiesEveryFrameOfTheEngineClipIntoTheNativeBuffer) {
    struct Case {
        int frames, channels, frequency;
    };
    // The sizes cover more than two blocks (10000 mono), exactly one (2048 stereo is 4096 floats),
    // a small part of one (5), and channel counts that don't divide 4096 (3 and 6).
    for (Case c : {Case{10000, 1, 48000}, Case{3000, 2, 44100}, Case{2048, 2, 48000},
                   Case{5, 1, 22050}, Case{5000, 3, 48000}, Case{1000, 6, 48000}}) {
        auto source = Counting(c.frames, c.channels, c.frequency);
        OboeAudioClip clip(source);
        ASSERT_TRUE(clip.Functional());
        EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::Functional);
        EXPECT_EQ(clip.AudioClip(), source);
        EXPECT_FLOAT_EQ(clip.Frequency(), static_cast<float>(c.frequency));
        EXPECT_EQ(clip.Samples(), c.frames);
        EXPECT_EQ(clip.Channels(), c.channels);
        EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(c.frames) / c.frequency);
        EXPECT_EQ(NativeSamples(clip), EngineSamples(*source)) << c.frames << " x " << c.channels;
    }
}

TEST_F(OboeClips, LoadCopiesWholeStagingBlocksThenTheRest) {
    struct Case {
        int frames, channels;
        std::vector<Chunk> plan;
    };
    // A chunk holds the first source frame, the offset in the native buffer in floats, and the
    // number of floats. For 3000 stereo frames, 4096 floats are 2048 frames, so the second chunk
    // starts at frame 2048 and offset 4096 with 6000 - 4096 = 1904 left. With three channels the
    // last chunk has 9000 - 8190 = 810. No frames give no chunks.
    const Case cases[] = {
        {10000, 1, {{0, 0, 4096}, {4096, 4096, 4096}, {8192, 8192, 1808}}},
        {3000, 2, {{0, 0, 4096}, {2048, 4096, 1904}}},
        {2048, 2, {{0, 0, 4096}}},
        {100, 1, {{0, 0, 100}}},
        // Three channels: a block of 1365 whole frames, so each chunk starts on a frame.
        {3000, 3, {{0, 0, 4095}, {1365, 4095, 4095}, {2730, 8190, 810}}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OboeAudioClip::LoadPlan(c.frames, c.channels), c.plan)
            << c.frames << " x " << c.channels;
    }
}

TEST_F(OboeClips, ANewClipHas48000HzUntilItLoads) {
    auto source = Counting(100, 1, 44100);
    // The false argument puts off loading: the native clip exists and is functional, but it has no
    // samples and doesn't yet show the engine clip's 44100 Hz.
    OboeAudioClip clip(source, false);
    ASSERT_TRUE(clip.Functional());
    EXPECT_FLOAT_EQ(clip.Frequency(), 48000.0f);
    EXPECT_EQ(clip.Samples(), 0);
    EXPECT_FLOAT_EQ(clip.Length(), 0.0f);
    clip.Load();
    EXPECT_FLOAT_EQ(clip.Frequency(), 44100.0f);
    EXPECT_EQ(clip.Samples(), 100);
}

TEST_F(OboeClips, UnloadEmptiesTheNativeClipAndLoadFillsItAgain) {
    auto source = Counting(300, 2);
    OboeAudioClip clip(source);
    clip.Unload();
    EXPECT_EQ(clip.Samples(), 0);
    EXPECT_TRUE(clip.Functional());
    // The engine clip changes while the native one is empty, so the new values prove that Load
    // reads the source again and doesn't restore an old copy.
    source->SetData(std::vector<float>(600, 0.25f), 0);
    clip.Load();
    // Loading twice in a row replaces the content: the result still has 300 * 2 = 600 samples, not
    // 1200.
    clip.Load();
    EXPECT_EQ(NativeSamples(clip), std::vector<float>(600, 0.25f));
}

TEST_F(OboeClips, DisposeReleasesTheNativeClipOnceAndEverythingReadsZero) {
    OboeAudioClip clip(Counting(100, 1));
    const int live = LiveHandles();
    clip.Dispose();
    EXPECT_EQ(LiveHandles(), live - 1);
    EXPECT_FALSE(clip.Functional());
    EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::Disposed);
    EXPECT_EQ(clip.Samples(), 0);
    EXPECT_EQ(clip.Channels(), 0);
    EXPECT_FLOAT_EQ(clip.Length(), 0.0f);
    clip.Dispose();
    // Load on a disposed clip must not bring it back: no new handle appears and the code stays
    // Disposed.
    clip.Load();
    EXPECT_EQ(LiveHandles(), live - 1);
    EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::Disposed);
}

TEST_F(OboeClips, OffAndroidAClipIsInertAndKeeps48000Hz) {
    engine::Platform::Set(engine::RuntimePlatform::IPhonePlayer);
    OboeAudioClip clip(Counting(100, 1, 44100));
    EXPECT_FALSE(clip.Functional());
    EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::PlatformIsNotAndroid);
    // Nothing native was made and the engine clip isn't kept either, yet the frequency remains at
    // the starting value of 48000 and not at the source's 44100.
    EXPECT_EQ(clip.Instance(), nullptr);
    EXPECT_EQ(clip.AudioClip(), nullptr);
    EXPECT_FLOAT_EQ(clip.Frequency(), 48000.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 0.0f);
    clip.Load();
    EXPECT_EQ(LiveHandles(), 0);
}

TEST_F(OboeClips, WithoutTheNativeLibraryAClipDoesNothing) {
    Absent();
    OboeAudioClip clip(Counting(100, 1, 44100));
    EXPECT_FALSE(clip.Functional());
    EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
    EXPECT_EQ(clip.Samples(), 0);
    EXPECT_FLOAT_EQ(clip.Frequency(), 48000.0f);
    clip.Load();
    clip.Unload();
    clip.Dispose();
    // Dispose had nothing to release, so it doesn't overwrite the reason for the failure with
    // Disposed.
    EXPECT_EQ(clip.MalfunctionCode(), MalfunctionCode::ErrorOnCreating);
}

}  // namespace
