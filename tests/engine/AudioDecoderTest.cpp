/*
 * Runs AudioDecoder on files made on the spot and checks that ReadInfo, Decode and
 * AudioClip::TryLoad agree about length, limit and the reason for a failure. The parameterised
 * suites have shared bodies and take their formats, bad inputs and settings from tables, so a new
 * case is usually a new row. A result is tested as a boolean first; after that its value is read
 * on success, or its error kind and reason on failure. The duration limit is counted in seconds by
 * the decoder but written in minutes in the settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/AudioClip.h"
#include "engine/AudioDecoder.h"
#include "engine/Settings.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

using engine::AudioDecoder;
using engine::ErrorKind;
using testing_support::TempFolder;

namespace {

// One row of the format suite. `format` is a libsndfile mask that joins a container with an
// encoding, and `slack` is in frames.
struct FormatCase {
    const char* file;
    int format;
    // Frames a lossy encoder may add or drop at the ends.
    int slack;
};

// Writes a stereo tone of the given length and returns its path; 2.0 s give 88200 frames. It uses
// EXPECT because ASSERT needs a function returning void, so after a failed write the path is still
// returned and the caller goes on.
std::string Write(const TempFolder& folder, const FormatCase& format, double seconds) {
    const std::string path = folder.File(format.file);
    const int frames = static_cast<int>(seconds * 44100);
    EXPECT_TRUE(testing_support::WriteSoundFile(
        path, testing_support::Sine(frames, 2, 44100, 440, 0.5f), 2, 44100, format.format));
    return path;
}

// Binary mode keeps newlines in the bytes as they are on every platform, and the temporary stream
// closes the file before the function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A WAV header of 8-bit mono at 8 kHz that declares `seconds` of data, followed by that much
// data as a sparse file: it takes no room on the disk and nothing of it is ever read.
std::string SparseWav(const TempFolder& folder, uint32_t seconds) {
    const std::string path = folder.File("long.wav");
    // One byte per frame at 8000 frames a second, so 7200 s give 57,600,000 bytes. The product and
    // the 36 added to it below must fit in 32 bits.
    const uint32_t data = seconds * 8000u;
    // WAV numbers are stored lowest byte first, whatever the byte order of the machine: 8000 is
    // 0x1F40 and becomes 40 1F 00 00.
    auto le32 = [](uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
        return s;
    };
    auto le16 = [](uint16_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    };
    // The RIFF size leaves out its own first eight bytes, so a 44-byte header counts as 36 plus
    // the data.
    std::string header = "RIFF" + le32(36 + data) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
                         le32(8000) + le32(8000) + le16(1) + le16(8) + "data" + le32(data);
    WriteBytes(path, header);
    // Growing the file makes its real size match the size declared in the header; the header alone
    // would describe a cut-off file.
    std::filesystem::resize_file(path, header.size() + data);
    return path;
}

}  // namespace

class AudioDecoderFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(AudioDecoderFormatTest, DecodesTheWholeFileAndItsHeaderSaysTheSameLength) {
    TempFolder folder("decoder-format");
    const std::string path = Write(folder, GetParam(), 2.0);
    const auto info = AudioDecoder::ReadInfo(path);
    ASSERT_TRUE(info) << info.why();
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frequency, 44100);
    // A slack of 0 turns this into an exact comparison.
    EXPECT_NEAR(static_cast<double>(info->frames), 88200.0, GetParam().slack);
    const auto decoded = AudioDecoder::Decode(path, AudioDecoder::kDefaultMaxSeconds);
    ASSERT_TRUE(decoded) << decoded.why();
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->frequency, 44100);
    EXPECT_NEAR(decoded->frames(), 88200, GetParam().slack);
    // The tone is there, not silence: its RMS is that of a sine of amplitude 0.5 (0.354).
    double squares = 0;
    for (float v : decoded->samples) squares += static_cast<double>(v) * v;
    // 0.5 / sqrt(2) = 0.354. The tolerance also covers padding: 2400 extra silent frames in 90600
    // would lower the value only to about 0.349.
    EXPECT_NEAR(std::sqrt(squares / static_cast<double>(decoded->samples.size())), 0.354, 0.02);
}

TEST_P(AudioDecoderFormatTest, AFileLongerThanTheLimitIsRefusedAndAShorterOneDecodes) {
    TempFolder folder("decoder-limit");
    const std::string path = Write(folder, GetParam(), 6.0);
    // The same six-second file is tried with a limit below and one above its length, so only the
    // limit can decide the outcome.
    const auto refused = AudioDecoder::Decode(path, 5.0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::Refused);
    // rfind from position 0 is a starts-with test; the message may go on after the two durations.
    EXPECT_EQ(refused.why().rfind("too long: 6.0 s, the limit is 5.0 s", 0), 0u) << refused.why();
    EXPECT_TRUE(AudioDecoder::Decode(path, 7.0));
    EXPECT_TRUE(AudioDecoder::Decode(path));
}

// Only the MP3 row needs slack, since its encoder pads the ends. Vorbis is lossy in its samples
// but keeps the exact frame count.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioDecoderFormatTest,
    testing::Values(FormatCase{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0},
                    FormatCase{"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0},
                    FormatCase{"a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 0},
                    FormatCase{"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0},
                    FormatCase{"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2400}),
    [](const testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "a.wav" is cut
        // to "wav". The extensions must stay distinct, or two tests would get the same name.
        std::string name = info.param.file;
        return name.substr(name.find('.') + 1);
    });

TEST(AudioDecoderTest, ATwoHourFileIsRefusedFromItsHeaderBeforeAnythingIsDecoded) {
    TempFolder folder("decoder-long");
    const std::string path = SparseWav(folder, 2 * 3600);
    const auto info = AudioDecoder::ReadInfo(path);
    ASSERT_TRUE(info) << info.why();
    // 57,600,000 frames / 8000 Hz = 7200 s, worked out from the header's numbers.
    EXPECT_DOUBLE_EQ(info->seconds(), 7200.0);
    const auto refused = AudioDecoder::Decode(path, AudioDecoder::kDefaultMaxSeconds);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.why(), "too long: 7200.0 s, the limit is 900.0 s");
    const auto clip = engine::AudioClip::TryLoad(path, AudioDecoder::kDefaultMaxSeconds);
    ASSERT_FALSE(clip);
    // TryLoad hands on the decoder's reason word for word, so callers see the same text by either
    // way.
    EXPECT_EQ(clip.why(), refused.why());
}

// One row of the bad-input suite. `kind` is compared exactly, while `reason` needs to match only
// the beginning of the text.
struct BadInputCase {
    const char* name;
    const char* file;  // nullptr: the file is not there
    const char* bytes;
    ErrorKind kind;
    const char* reason;  // the start of the reason; "" where it is the sound library's own text
};

class AudioDecoderBadInputTest : public testing::TestWithParam<BadInputCase> {};

TEST_P(AudioDecoderBadInputTest, BadInputFailsWithTheDecodersReason) {
    const BadInputCase c = GetParam();
    TempFolder folder("decoder-bad");
    // For a null file name the path points at a file that is not written, which gives the
    // missing-file case.
    const std::string path = folder.File(c.file ? c.file : "missing.mp3");
    if (c.file) WriteBytes(path, c.bytes);
    // Capturing starts before the first decode, so the check for an empty log at the end covers
    // Decode, ReadInfo and TryLoad alike.
    testing_support::LogCapture log;
    const auto decoded = AudioDecoder::Decode(path, AudioDecoder::kDefaultMaxSeconds);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error().kind, c.kind);
    EXPECT_FALSE(decoded.why().empty());
    EXPECT_EQ(decoded.why().rfind(c.reason, 0), 0u) << decoded.why();
    EXPECT_FALSE(AudioDecoder::ReadInfo(path));
    // Say-why loading logs nothing: the caller words the message.
    const auto clip = engine::AudioClip::TryLoad(path);
    ASSERT_FALSE(clip);
    EXPECT_EQ(clip.why(), decoded.why());
    EXPECT_TRUE(log.sink->Messages().empty());
}

// Both text files carry a sound extension but no sound. The last row has the opening mark of an
// Ogg page, so it gets as far as the search for a Vorbis stream and fails there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioDecoderBadInputTest,
    testing::Values(
        BadInputCase{"Missing", nullptr, "", ErrorKind::NotFound, "file not found"},
        BadInputCase{"Empty", "empty.wav", "", ErrorKind::Malformed, ""},
        BadInputCase{"TextAsMp3", "notes.mp3", "these are not sounds\n", ErrorKind::Malformed, ""},
        BadInputCase{"TextAsWav", "notes.wav", "RIFF but no more\n", ErrorKind::Malformed, ""},
        BadInputCase{"OggPageOfNothing", "x.ogg", "OggS and nothing of a stream",
                     ErrorKind::Malformed, "not a Vorbis stream"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

// One row of the settings suite: the settings text, the limit expected from it in seconds, and
// whether the key must appear in the log.
struct LimitSettingCase {
    const char* text;
    double seconds;
    bool logged;
};

class AudioDecoderLimitSettingTest : public testing::TestWithParam<LimitSettingCase> {};

TEST_P(AudioDecoderLimitSettingTest, TheLimitComesFromTheSettingsInMinutes) {
    testing_support::LogCapture log;
    const auto settings = engine::Settings::FromText(GetParam().text, "test settings");
    // The texts with a negative or non-numeric limit are still well-formed, so parsing succeeds
    // and the value is judged only in MaxSeconds.
    ASSERT_TRUE(settings) << settings.why();
    EXPECT_DOUBLE_EQ(AudioDecoder::MaxSeconds(*settings), GetParam().seconds);
    EXPECT_EQ(log.sink->Contains("audio.maxDecodeMinutes"), GetParam().logged);
}

// Minutes become seconds, 0.5 x 60 = 30. A missing key gives the default of 900 s silently, while
// -1 and "ten" give the same default and are logged.
INSTANTIATE_TEST_SUITE_P(
    Values, AudioDecoderLimitSettingTest,
    testing::Values(LimitSettingCase{"{}", 900.0, false},
                    LimitSettingCase{R"({"audio": {"maxDecodeMinutes": 2}})", 120.0, false},
                    LimitSettingCase{R"({"audio": {"maxDecodeMinutes": 0.5}})", 30.0, false},
                    LimitSettingCase{R"({"audio": {"maxDecodeMinutes": -1}})", 900.0, true},
                    LimitSettingCase{R"({"audio": {"maxDecodeMinutes": "ten"}})", 900.0, true}));
