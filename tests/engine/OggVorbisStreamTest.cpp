/*
 * Checks a streamed Ogg Vorbis clip against the same song decoded whole, float by float. The
 * fixture decodes the shipped song once per test and keeps the result as the reference, so a test
 * opens the stream, reads at chosen frames and compares with the same index in that reference.
 * Seek counts are checked beside the samples, since a stream that seeks on each read would still
 * return correct audio. The song is located through the RIDER_CONTENT environment variable, and
 * setup fails when it is unset.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"
#include "engine/OggVorbisStream.h"
#include "support/LogCapture.h"

namespace {

std::string ShippedClip(const char* relative) {
    const char* root = std::getenv("RIDER_CONTENT");
    return root ? (std::filesystem::path(root) / relative).string() : std::string();
}

const char* kClip = "Audio/Pack_01_EDM/EDM_A_01.ogg";

// Frames of the whole file as libvorbisfile counts them.
int64_t VorbisTotal(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    // Link -1 asks for the sum over all logical streams of the file, not the length of a single
    // one.
    const int64_t total = ov_pcm_total(&vf, -1);
    ov_clear(&vf);
    return total;
}

// SetUp stops with a fatal failure if the song is missing or can't be decoded, so the test bodies
// may index `whole` without checking it.
class OggVorbisStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = ShippedClip(kClip);
        ASSERT_FALSE(path.empty()) << "RIDER_CONTENT is not set";
        auto decoded = engine::AudioDecoder::Decode(path);
        ASSERT_TRUE(decoded) << decoded.why();
        whole = std::move(decoded).value();
    }
    std::string path;
    engine::DecodedAudio whole;
    testing_support::LogCapture log;
};

}  // namespace

TEST_F(OggVorbisStreamTest, SampleCountEqualsWhatTheDecoderReportsForTheWholeFile) {
    auto clip = engine::OggVorbisStream::LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loadType(), engine::AudioClipLoadType::Streaming);
    EXPECT_EQ(clip->samples(), VorbisTotal(path));
    EXPECT_EQ(clip->samples(), whole.frames());
    EXPECT_EQ(clip->channels(), whole.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->GetName(), "EDM_A_01");
}

TEST_F(OggVorbisStreamTest, ReadsAtAnyFrameGiveTheSamplesOfAWholeDecode) {
    auto opened = engine::OggVorbisStream::Open(path);
    ASSERT_TRUE(opened) << opened.why();
    auto stream = std::move(opened).value();
    ASSERT_NE(stream, nullptr);
    const int ch = stream->channels();
    const int64_t total = stream->frames();
    // Sequential blocks; steps back within the frames held (at least the last kHeldFrames
    // decoded, at most twice that), one of them running on past them, and one further back than
    // they reach; then seeks forward, backward, across the end and before the start. Each read
    // names the seeks made once it is done.
    const int64_t held = engine::OggVorbisStream::kHeldFrames;
    // `seeks` is the running total since the stream opened, not the number made by this one read,
    // so the order of the steps matters.
    struct Step {
        int64_t frame;
        int count;
        int64_t seeks;
    };
    // The first three reads leave the decoder at 5096 + 333 = 5429, the base for the first step
    // back. Reading 300 frames at 5329 takes 100 held frames and decodes 200 new ones, moving the
    // end to 5629. At most 2 * held frames reach back from there, so 5629 - 2 * held - 1 lies one
    // frame too early and forces the first seek.
    const std::vector<Step> reads = {{0, 1000, 0},          {1000, 4096, 0},
                                     {5096, 333, 0},        {5429 - held, 600, 0},
                                     {5329, 300, 0},        {5629 - 2 * held - 1, 10, 1},
                                     {total / 2, 2048, 2},  {12345, 700, 3},
                                     {total - 100, 300, 4}, {-50, 100, 5}};
    for (const auto& [frame, count, seeks] : reads) {
        // Filled with 9.0, a value no sample or silence has, so a float that Read leaves unwritten
        // fails the comparison, also outside the clip where zeros are due.
        std::vector<float> got(static_cast<size_t>(count) * ch, 9.0f);
        stream->Read(frame, count, got.data());
        for (int i = 0; i < count; ++i) {
            const int64_t f = frame + i;
            for (int c = 0; c < ch; ++c) {
                const float expected =
                    (f >= 0 && f < total) ? whole.samples[static_cast<size_t>(f) * ch + c] : 0.0f;
                ASSERT_FLOAT_EQ(got[static_cast<size_t>(i) * ch + c], expected) << "frame " << f;
            }
        }
        EXPECT_EQ(stream->seeks(), seeks) << "after the read of " << count << " at " << frame;
    }
}

TEST_F(OggVorbisStreamTest, AStreamedClipReadsThroughItsStreamAndRefusesWrites) {
    auto clip = engine::OggVorbisStream::LoadClip(path);
    ASSERT_NE(clip, nullptr);
    std::vector<float> data(64);
    ASSERT_TRUE(clip->GetData(data, 2000));
    // The song is mono, so frame 2000 and float 2000 are the same position and the index needs no
    // channel factor.
    for (size_t i = 0; i < data.size(); ++i) EXPECT_FLOAT_EQ(data[i], whole.samples[2000 + i]);
    EXPECT_FALSE(clip->SetData(data, 0));
    // An offset equal to the length is the first frame past the end, and is refused instead of
    // giving silence as a stream read there does.
    EXPECT_FALSE(clip->GetData(data, clip->samples()));
}

TEST_F(OggVorbisStreamTest, AFileThatIsNotOggVorbisIsRefusedAndLogged) {
    EXPECT_EQ(engine::OggVorbisStream::LoadClip(path + ".missing"), nullptr);
    EXPECT_TRUE(log.sink->Contains("OggVorbisStream", engine::LogLevel::Error));
    // LoadClip gives null and logs the error, while Open hands the reason back to its caller, so
    // here the result is checked and not the log.
    auto opened = engine::OggVorbisStream::Open(ShippedClip("PackData/Pack_01_EDM.json"));
    EXPECT_FALSE(opened.ok());
    EXPECT_FALSE(opened.why().empty());
}
