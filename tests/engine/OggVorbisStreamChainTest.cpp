#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"
#include "engine/OggVorbisStream.h"
#include "support/AudioFiles.h"
#include "support/OggVorbisWriter.h"
#include "support/StreamPlayback.h"

namespace {

// Chained files made here: two short clips written with libvorbisenc, then put one after the
// other byte by byte.
class ChainedFiles : public testing_support::StreamPlaybackTest {
  protected:
    struct Part {
        int channels;
        int frequency;
        int frames;
        double hz;
    };

    // Writes the chain of `first` then `second` to chained.ogg; each part is also decoded whole.
    void MakeChain(const Part& first, const Part& second) {
        const std::string a = folder.File("a.ogg");
        const std::string b = folder.File("b.ogg");
        path = folder.File("chained.ogg");
        ASSERT_TRUE(testing_support::WriteOggVorbis(
            a, testing_support::Sine(first.frames, first.channels, first.frequency, first.hz, 0.5f),
            first.channels, first.frequency, 101));
        ASSERT_TRUE(testing_support::WriteOggVorbis(
            b,
            testing_support::Sine(second.frames, second.channels, second.frequency, second.hz,
                                  0.5f),
            second.channels, second.frequency, 202));
        ASSERT_TRUE(testing_support::ConcatenateFiles(path, {a, b}));
        auto decodedA = engine::AudioDecoder::Decode(a);
        ASSERT_TRUE(decodedA) << decodedA.why();
        auto decodedB = engine::AudioDecoder::Decode(b);
        ASSERT_TRUE(decodedB) << decodedB.why();
        partA = std::move(decodedA).value();
        partB = std::move(decodedB).value();
        firstPath = a;
    }

    testing_support::TempFolder folder{"stream-chain"};
    std::string path;
    std::string firstPath;
    engine::DecodedAudio partA;
    engine::DecodedAudio partB;
};

// The clip plays in the first part's layout; a later part of another channel count is mixed into
// it: a mono part feeds every channel, a mono clip hears the mean of the part's channels, and
// otherwise channel c plays the part's channel c.
float InClipLayout(const float* frame, int partChannels, int clipChannels, int c) {
    if (partChannels == 1) return frame[0];
    if (clipChannels == 1) {
        float sum = 0;
        for (int i = 0; i < partChannels; ++i) sum += frame[i];
        return sum / static_cast<float>(partChannels);
    }
    return c < partChannels ? frame[c] : 0.0f;
}

struct LayoutCase {
    const char* name;
    int firstChannels;
    int secondChannels;
};

class ChainedLayouts : public ChainedFiles, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MakeChain({GetParam().firstChannels, 22050, 15000, 440.0},
                                          {GetParam().secondChannels, 22050, 12000, 660.0}));
        const int ch = partA.channels;
        expected = partA.samples;
        for (int f = 0; f < partB.frames(); ++f) {
            const float* frame = partB.samples.data() + static_cast<size_t>(f) * partB.channels;
            for (int c = 0; c < ch; ++c)
                expected.push_back(InClipLayout(frame, partB.channels, ch, c));
        }
    }

    // Reads [frame, frame + count) from the stream and checks it against the expected samples.
    void ExpectRead(engine::OggVorbisStream& s, int64_t frame, int count) {
        const auto ch = static_cast<size_t>(s.channels());
        std::vector<float> got(static_cast<size_t>(count) * ch, 9.0f);
        s.Read(frame, count, got.data());
        for (size_t i = 0; i < got.size(); ++i) {
            const auto at = static_cast<size_t>(frame) * ch + i;
            const float want = at < expected.size() ? expected[at] : 0.0f;
            ASSERT_NEAR(got[i], want, 1e-6f) << "frame " << at / ch << " channel " << at % ch;
        }
    }

    std::vector<float> expected;  // interleaved in the first part's layout
};

}  // namespace

TEST_P(ChainedLayouts, StreamBothPartsInTheFirstPartsLayout) {
    auto opened = engine::OggVorbisStream::Open(path);
    ASSERT_TRUE(opened) << opened.why();
    auto s = std::move(opened).value();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->channels(), GetParam().firstChannels);
    ASSERT_EQ(s->frames(), partA.frames() + partB.frames());
    // In blocks that straddle the join, then seeks into the second part, across the join and back.
    for (int64_t f = 0; f < s->frames(); f += 1000)
        ASSERT_NO_FATAL_FAILURE(ExpectRead(*s, f, 1000));
    ASSERT_NO_FATAL_FAILURE(ExpectRead(*s, partA.frames() + 5000, 3000));
    ASSERT_NO_FATAL_FAILURE(ExpectRead(*s, partA.frames() - 300, 700));
    ASSERT_NO_FATAL_FAILURE(ExpectRead(*s, 100, 500));
    ASSERT_NO_FATAL_FAILURE(ExpectRead(*s, s->frames() - 10, 400));
}

TEST_P(ChainedLayouts, PlayThroughTheGameAsTheMixedSamplesWould) {
    auto mixed =
        engine::AudioClip::Create("mixed", partA.frames() + partB.frames(), partA.channels, 22050);
    ASSERT_NE(mixed, nullptr);
    ASSERT_TRUE(mixed->SetData(expected, 0));
    auto streamed = Streamed(path);
    ASSERT_NE(streamed, nullptr);
    // 8000 frames into the second part, the rewind goes back 11025 frames, across the join.
    const int joinFrame = partA.frames();
    const testing_support::Rewind rewind{(joinFrame + 8000) * 60 / 22050, 0.5};
    const auto want = Play(mixed, rewind);
    const auto got = Play(streamed, rewind);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_GT(got.size() / 2, static_cast<size_t>(mixed->length() * 48000) + 20000)
        << "the rewind did not happen";
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], want[i], 1e-6f) << "output sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainedLayouts,
                         ::testing::Values(LayoutCase{"StereoThenMono", 2, 1},
                                           LayoutCase{"MonoThenStereo", 1, 2},
                                           LayoutCase{"StereoThenThreeChannels", 2, 3},
                                           LayoutCase{"ThreeChannelsThenStereo", 3, 2}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

// The stream plays one rate: the clip ends where a part of another rate begins, and the log says
// so, naming the file.
TEST_F(ChainedFiles, APartOfAnotherRateEndsTheSongWithTheReasonLogged) {
    ASSERT_NO_FATAL_FAILURE(MakeChain({2, 22050, 30000, 440.0}, {1, 44100, 20000, 660.0}));
    auto streamed = Streamed(path);
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(streamed->samples(), partA.frames());
    EXPECT_TRUE(log.sink->Contains(path, engine::LogLevel::Warning));
    EXPECT_TRUE(log.sink->Contains("44100 Hz", engine::LogLevel::Warning));

    std::vector<float> past(200 * 2, 9.0f);
    stream->Read(partA.frames() - 100, 200, past.data());
    for (size_t i = 200; i < past.size(); ++i) EXPECT_EQ(past[i], 0.0f) << "float " << i;

    auto first = engine::AudioClip::Load(firstPath);
    ASSERT_NE(first, nullptr);
    const auto want = Play(first);
    const auto got = Play(streamed);
    EXPECT_EQ(FirstDifference(got, want), -1);
}

// The whole-file decoder refuses such chains outright; the stream is the one that plays them.
TEST_F(ChainedFiles, TheWholeFileDecoderRefusesAChainOfTwoLayouts) {
    ASSERT_NO_FATAL_FAILURE(MakeChain({2, 22050, 8000, 440.0}, {1, 22050, 8000, 660.0}));
    EXPECT_FALSE(engine::AudioDecoder::Decode(path).ok());
    EXPECT_NE(engine::OggVorbisStream::LoadClip(path), nullptr);
}
