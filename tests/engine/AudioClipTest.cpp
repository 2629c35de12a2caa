/*
 * Makes clips in two ways, by AudioClip::Create with a given shape and by AudioClip::Load from
 * sound files that the tests write first, and checks what can be read back. Samples travel as
 * interleaved floats while offsets and lengths count frames, so a stereo clip moves two floats for
 * each frame. A refused clip comes back as a null pointer together with an error in the log sink
 * of the fixture. The loading tests therefore write the file, load it, check for null and only
 * then compare shape and samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"
#include "support/AudioFiles.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::Sine;
using testing_support::TempFolder;
using testing_support::WriteSoundFile;

class AudioClips : public EngineTest {
  protected:
    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // TempFolder object.
    TempFolder folder{"clips"};
};

TEST_F(AudioClips, CreatedClipIsSilentAndReportsItsShape) {
    auto clip = AudioClip::Create("beep", 24000, 2, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "beep");
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    // Length is frames over frequency, 24000 / 48000 = 0.5 s; the channel count does not enter
    // into it.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
    // The fill of 1 makes sure that the zeros compared below were written by GetData. Eight floats
    // are four stereo frames.
    std::vector<float> data(8, 1.0f);
    ASSERT_TRUE(clip->GetData(data, 0));
    EXPECT_EQ(data, std::vector<float>(8, 0.0f));
}

TEST_F(AudioClips, EveryClipHasItsOwnInstanceId) {
    auto a = AudioClip::Create("a", 10, 1, 48000);
    auto b = AudioClip::Create("b", 10, 1, 48000);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
}

TEST_F(AudioClips, CreateRefusesImpossibleShapes) {
    struct Case {
        int frames, channels, frequency;
    };
    // Each case spoils one value and keeps the other two plausible, so a refusal points at that
    // value.
    for (Case c : {Case{0, 1, 48000}, Case{10, 0, 48000}, Case{10, 17, 48000}, Case{10, 1, 999},
                   Case{10, 1, 192001}}) {
        EXPECT_EQ(AudioClip::Create("bad", c.frames, c.channels, c.frequency), nullptr)
            << c.frames << " " << c.channels << " " << c.frequency;
    }
    EXPECT_EQ(log.sink->Count("AudioClip.Create: invalid clip \"bad\"", LogLevel::Error), 5u);
}

TEST_F(AudioClips, SetDataAndGetDataWorkOnInterleavedFramesFromAnOffset) {
    auto clip = AudioClip::Create("c", 4, 2, 48000);
    const std::vector<float> in = {1, 2, 3, 4, 5, 6, 7, 8};
    // The offset counts frames: 1 frame x 2 channels = float 2, so the values 1 to 4 land in
    // floats 2 to 5.
    ASSERT_TRUE(clip->SetData(std::span<const float>(in).subspan(0, 4), 1));  // frames 1 and 2
    std::vector<float> out(8);
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0, 0, 1, 2, 3, 4, 0, 0}));

    // Past the end: written floats are dropped, read floats are 0.
    ASSERT_TRUE(clip->SetData(in, 3));
    // Only one frame was left at offset 3, so just 1 and 2 of the eight floats were stored.
    // Reading three frames from frame 2 gives 3, 4, then 1, 2, then a frame past the end, whose
    // zeros replace the -1 fill.
    std::vector<float> tail(6, -1.0f);
    ASSERT_TRUE(clip->GetData(tail, 2));
    EXPECT_EQ(tail, (std::vector<float>{3, 4, 1, 2, 0, 0}));

    // The offset itself must lie inside the clip. With four frames, 4 and -1 make the whole call
    // fail, unlike a span that merely runs over the end.
    EXPECT_FALSE(clip->GetData(out, 4));
    EXPECT_FALSE(clip->GetData(out, -1));
    EXPECT_FALSE(clip->SetData(in, 4));
}

TEST_F(AudioClips, ReadFramesGivesSilenceOutsideTheClip) {
    auto clip = AudioClip::Create("r", 3, 1, 48000);
    const std::vector<float> in = {0.1f, 0.2f, 0.3f};
    clip->SetData(in, 0);
    std::vector<float> out(6, 9.0f);
    // The start may be negative here, which GetData refuses. Frames -2 to 3 are asked for, and
    // only 0 to 2 exist.
    clip->ReadFrames(-2, 6, out.data());
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0.1f, 0.2f, 0.3f, 0}));
}

TEST_F(AudioClips, LoadsFloatWavExactly) {
    const auto samples = Sine(1000, 2, 44100, 440, 0.5f);
    const std::string path = folder.File("tone.wav");
    ASSERT_TRUE(WriteSoundFile(path, samples, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "tone");
    EXPECT_EQ(clip->samples(), 1000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    std::vector<float> out(samples.size());
    ASSERT_TRUE(clip->GetData(out, 0));
    // Float samples are stored without conversion, so exact equality can be asked for.
    EXPECT_EQ(out, samples);
}

TEST_F(AudioClips, LoadsSixteenBitWavWithinTwoSteps) {
    const auto samples = Sine(500, 1, 22050, 300, 0.8f);
    const std::string path = folder.File("pcm16.wav");
    ASSERT_TRUE(WriteSoundFile(path, samples, 1, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->samples(), 500);
    std::vector<float> out(500);
    clip->GetData(out, 0);
    // One 16-bit step is 1/32768, so the rounding on the way through the file must stay below
    // about 0.00006.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], samples[i], 2.0 / 32768) << i;
}

TEST_F(AudioClips, LoadsOggVorbisThroughVorbisfile) {
    const auto samples = Sine(48000, 2, 48000, 440, 0.5f);
    const std::string path = folder.File("song.ogg");
    ASSERT_TRUE(WriteSoundFile(path, samples, 2, 48000, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    ASSERT_TRUE(AudioDecoder::IsOgg(path));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "song");
    EXPECT_EQ(clip->samples(), 48000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // Vorbis is lossy: the decoded tone stays close to the original.
    std::vector<float> out(samples.size());
    clip->GetData(out, 0);
    double error = 0;
    // The mean error is checked instead of each sample, because lossy coding may miss single
    // samples by more. The bound of 0.01 is 2% of the tone's amplitude.
    for (size_t i = 0; i < out.size(); ++i) error += std::abs(out[i] - samples[i]);
    EXPECT_LT(error / static_cast<double>(out.size()), 0.01);
}

TEST_F(AudioClips, AFileThatCannotBeDecodedGivesNoClipAndAnError) {
    const std::string garbage = folder.File("noise.wav");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load opens the file.
    std::ofstream(garbage) << "this is not a sound";
    const std::string brokenOgg = folder.File("broken.ogg");
    std::ofstream(brokenOgg) << "OggS but nothing after";
    for (const std::string& path : {folder.File("missing.ogg"), garbage, brokenOgg}) {
        // Without clearing, a message left by an earlier path would still be in the sink.
        log.sink->Clear();
        EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
        EXPECT_TRUE(
            log.sink->Contains("AudioClip.Load: cannot load \"" + path + "\"", LogLevel::Error))
            << path;
    }
}

TEST_F(AudioClips, AnEmptySoundFileGivesNoClip) {
    const std::string path = folder.File("empty.wav");
    // The file has a proper header and zero frames, so it is its emptiness that is refused and not
    // its format.
    ASSERT_TRUE(WriteSoundFile(path, {}, 1, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    EXPECT_EQ(AudioClip::Load(path), nullptr);
    EXPECT_TRUE(log.sink->Contains("no samples", LogLevel::Error));
}

}  // namespace
