#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/OggVorbisStream.h"
#include "support/AudioFiles.h"
#include "support/OggVorbisWriter.h"
#include "support/StreamPlayback.h"

namespace {

using testing_support::Rewind;

std::string ShippedSong() {
    const char* root = std::getenv("RIDER_CONTENT");
    return root ? (std::filesystem::path(root) / "Audio/Pack_01_EDM/EDM_A_01.ogg").string()
                : std::string();
}

// Frames of a sine under noise (a fixed linear congruential sequence): music-like in how poorly it
// compresses, so a few seconds make a file longer than the tail the stream file keeps.
std::vector<float> NoisySine(int frames, int channels, int frequency) {
    auto samples = testing_support::Sine(frames, channels, frequency, 311.1, 0.4f);
    uint32_t state = 12345;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s += static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 0.4f - 0.2f;
    }
    return samples;
}

struct PlaybackCase {
    const char* name;
    int channels;  // 0: the shipped song (mono, 22050 Hz); otherwise a clip written by the test
    int frequency;
    double seconds;
    Rewind rewind;
    float pitch;
};

class OggVorbisStreamPlayback : public testing_support::StreamPlaybackTest,
                                public ::testing::WithParamInterface<PlaybackCase> {
  protected:
    std::string Song(const PlaybackCase& c) {
        if (c.channels == 0) return ShippedSong();
        const std::string path = folder.File("song.ogg");
        const int frames = static_cast<int>(c.seconds * c.frequency);
        EXPECT_TRUE(testing_support::WriteOggVorbis(
            path, testing_support::Sine(frames, c.channels, c.frequency, 523.25, 0.6f), c.channels,
            c.frequency, 7));
        return path;
    }

    testing_support::TempFolder folder{"stream-playback"};
};

}  // namespace

// Through the source, the resampler and the device, as the game plays its music: every block of
// 800 output frames reads a window of clip frames overlapping the next block's, and the rewind
// moves the stream back; the output must be the one a clip decoded whole gives.
TEST_P(OggVorbisStreamPlayback, GivesTheOutputOfTheClipDecodedWhole) {
    const PlaybackCase& c = GetParam();
    const std::string path = Song(c);
    ASSERT_FALSE(path.empty()) << "RIDER_CONTENT is not set";
    auto whole = engine::AudioClip::Load(path);
    ASSERT_NE(whole, nullptr);
    auto streamed = Streamed(path);
    ASSERT_NE(streamed, nullptr);
    ASSERT_EQ(streamed->samples(), whole->samples());

    const auto expected = Play(whole, c.rewind, c.pitch);
    const auto got = Play(streamed, c.rewind, c.pitch);
    ASSERT_GT(expected.size(), static_cast<size_t>(whole->samples()));
    const long at = FirstDifference(got, expected);
    EXPECT_EQ(at, -1) << "output frame " << at / 2 << " of " << expected.size() / 2;
    // Overlapping windows are served from the frames held; only the rewind seeks.
    EXPECT_EQ(stream->seeks(), c.rewind.atFrame >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Songs, OggVorbisStreamPlayback,
    ::testing::Values(PlaybackCase{"ShippedMonoSong", 0, 22050, 0, {}, 1.0f},
                      PlaybackCase{"ShippedMonoSongRewound", 0, 22050, 0, {1500, 4.0}, 1.0f},
                      PlaybackCase{"Stereo44100Rewound", 2, 44100, 9, {420, 4.0}, 1.0f},
                      PlaybackCase{"Stereo44100FasterRewound", 2, 44100, 9, {300, 4.0}, 1.37f},
                      PlaybackCase{"Mono48000Slower", 1, 48000, 5, {}, 0.61f}),
    [](const ::testing::TestParamInfo<PlaybackCase>& info) {
        return std::string(info.param.name);
    });

using OggVorbisStreamReads = testing_support::StreamPlaybackTest;

// libvorbisfile reads the file's last 64 KiB when it opens (to learn the length) and the headers
// twice; the stream file keeps that tail, so a whole play costs the file's size and a little.
TEST_F(OggVorbisStreamReads, APlayReadsTheSongFileAboutOnce) {
    const std::string path = ShippedSong();
    ASSERT_FALSE(path.empty()) << "RIDER_CONTENT is not set";
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    auto clip = Streamed(path);
    ASSERT_NE(clip, nullptr);
    Play(clip);
    EXPECT_GE(stream->bytesRead(), size);
    EXPECT_LE(stream->bytesRead(), size + size / 10);
    EXPECT_LE(stream->fileSeeks(), 4);
}

TEST_F(OggVorbisStreamReads, ARewindRereadsOnlyWhatItTakesBack) {
    testing_support::TempFolder folder("stream-reads");
    const std::string path = folder.File("long.ogg");
    const int rate = 44100;
    ASSERT_TRUE(testing_support::WriteOggVorbis(path, NoisySine(30 * rate, 2, rate), 2, rate, 3));
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    ASSERT_GT(size, 4 * 65536) << "the file should be longer than the tail the stream keeps";
    auto clip = Streamed(path);
    ASSERT_NE(clip, nullptr);
    Play(clip, {900, 4.0});  // at 15 s, back to 11 s
    EXPECT_EQ(stream->seeks(), 1);
    // The 4 of 30 s taken back are read again, and the seek's search reads pages around its
    // target in steps of up to 64 KiB; nothing else is read twice.
    EXPECT_GE(stream->bytesRead(), size + size * 4 / 30);
    EXPECT_LE(stream->bytesRead(), size + size * 4 / 30 + 2 * 64 * 1024);
}
