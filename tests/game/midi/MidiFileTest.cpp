/*
 * Builds small MIDI files in memory, byte by byte, and checks what the parser makes of them. Event
 * bytes are wrapped by Track, which adds the tag and length, and placed after a Header; the result
 * goes to the MidiFile constructor. One parameterised suite pairs track bytes with the events they
 * decode to, and another pairs malformed files with the exact message and offset of the error.
 * Single tests cover the typed views, text events, header fields, and reading from a path or a
 * stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/midi/MidiFile.h"
#include "support/AudioFiles.h"

using namespace Game::MidiParser;

namespace {

using Bytes = std::vector<uint8_t>;

// Gives the lowest bytes of value, most significant first, as MIDI stores its numbers: Be(96, 2)
// is 00 60. The count must not exceed 4, since shifting a 32-bit value by 32 or more is undefined.
Bytes Be(uint32_t value, int bytes) {
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Takes 14 bytes: tag 4, length 4 and three fields of 2. The first track's tag is therefore at
// offset 14, its length at 18 and its events at 22, and the offsets expected for bad input are
// counted from there.
Bytes Header(int tracks, uint32_t division = 96, int format = 1) {
    return Text("MThd") + Be(6, 4) + Be(format, 2) + Be(tracks, 2) + Be(division, 2);
}

// The length is taken from the events, so it is always right here; cases that need a wrong length
// assemble the chunk by hand.
Bytes Track(const Bytes& events) {
    return Text("MTrk") + Be(events.size(), 4) + events;
}

MidiFile OneTrack(const Bytes& events) {
    return MidiFile(Header(1) + Track(events));
}

bool Same(const MidiEvent& a, const MidiEvent& b) {
    return a.Time == b.Time && a.Type == b.Type && a.Arg1 == b.Arg1 && a.Arg2 == b.Arg2 &&
           a.Arg3 == b.Arg3;
}

// The int casts make byte-sized fields print as numbers, since a stream writes a uint8_t as a
// character.
std::string Describe(const std::vector<MidiEvent>& events) {
    std::ostringstream out;
    for (const MidiEvent& e : events)
        out << "{" << e.Time << ", " << int(e.Type) << ", " << int(e.Arg1) << ", " << int(e.Arg2)
            << ", " << int(e.Arg3) << "} ";
    return out.str();
}

// kOff and kOn are status bytes with the channel bits clear. A decoded event keeps the type in
// this form and the channel apart, so 0xC5 becomes type 0xC0 on channel 6.
constexpr uint8_t kOff = 0x80, kOn = 0x90, kMeta = 0xFF;

// Expected events list time, type and three arguments. For channel messages these are the channel
// and up to two data bytes; for meta events, the meta type and its decoded values. The name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
struct EventCase {
    const char* name;
    Bytes events;
    std::vector<MidiEvent> expected;
};

}  // namespace

class MidiEventBytesTest : public testing::TestWithParam<EventCase> {};

// Under running status a first byte below 0x80 is data for the previous status, so 3E 40 alone is
// another NoteOn. With no previous status the parser uses 0, which gives type 0 on channel 1.
TEST_P(MidiEventBytesTest, TrackBytesReadAsTheseEvents) {
    const MidiFile file = OneTrack(GetParam().events);
    ASSERT_EQ(file.Tracks.size(), 1u);
    const auto& events = file.Tracks[0].MidiEvents;
    // Stops on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(events.size(), GetParam().expected.size()) << Describe(events);
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(Same(events[i], GetParam().expected[i])) << i << ": " << Describe(events);
}

// Delta times carry seven bits a byte: 81 00 is 1 * 128 = 128, and 83 60 is 3 * 128 + 96 = 480.
// Tempo is 60000000 divided by the three-byte value: 07 A1 20 is 500000 and gives 120, while 03 0D
// 40 is 200000 and gives 300, stored as 300 - 256 = 44. A zero tempo gives 0 instead of a
// division. The time signature's second byte is a power of two: 7 gives 128, and from 8 up the
// result no longer fits a byte and reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MidiEventBytesTest,
    testing::Values(
        // A NoteOn of velocity 0 is a NoteOff; channels count from 1.
        EventCase{
            "SilentNoteOnIsNoteOffOnChannel10", {0x00, 0x99, 0x3C, 0x00}, {{0, kOff, 10, 0x3C, 0}}},
        EventCase{"RunningStatusRepeatsTheNoteOn",
                  {0x00, 0x90, 0x3C, 0x40, 0x81, 0x00, 0x3E, 0x40},
                  {{0, kOn, 1, 0x3C, 0x40}, {128, kOn, 1, 0x3E, 0x40}}},
        EventCase{"TempoOf500000MicrosecondsIs120",
                  {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
                  {{0, kMeta, 0x51, 120, 0}}},
        EventCase{"TempoOf200000MicrosecondsIs300KeptTo8Bits",
                  {0x00, 0xFF, 0x51, 0x03, 0x03, 0x0D, 0x40},
                  {{0, kMeta, 0x51, 44, 0}}},
        EventCase{
            "TempoOf0Is0", {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00}, {{0, kMeta, 0x51, 0, 0}}},
        EventCase{"TimeSignatureFourFour",
                  {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08},
                  {{0, kMeta, 0x58, 4, 4}}},
        EventCase{"TimeSignaturePower7Is128",
                  {0x00, 0xFF, 0x58, 0x04, 0x03, 0x07, 0x18, 0x08},
                  {{0, kMeta, 0x58, 3, 128}}},
        EventCase{"TimeSignaturePower8Is0",
                  {0x00, 0xFF, 0x58, 0x04, 0x03, 0x08, 0x18, 0x08},
                  {{0, kMeta, 0x58, 3, 0}}},
        EventCase{"TimeSignaturePower255Is0",
                  {0x00, 0xFF, 0x58, 0x04, 0x03, 0xFF, 0x18, 0x08},
                  {{0, kMeta, 0x58, 3, 0}}},
        EventCase{
            "KeySignature", {0x00, 0xFF, 0x59, 0x02, 0xFD, 0x01}, {{0, kMeta, 0x59, 0xFD, 1}}},
        EventCase{"ProgramChangeHasOneDataByte",
                  {0x00, 0xC5, 0x07, 0x10, 0xD5, 0x30},
                  {{0, 0xC0, 6, 7, 0}, {16, 0xD0, 6, 0x30, 0}}},
        EventCase{"RunningStatusBeforeAnyStatusIsStatus0",
                  {0x00, 0x3C, 0x40},
                  {{0, 0x00, 1, 0x3C, 0x40}}},
        EventCase{"SystemExclusiveIsSkipped",
                  {0x00, 0xF0, 0x03, 0x01, 0x02, 0xF7, 0x05, 0x90, 0x3C, 0x40},
                  {{5, kOn, 1, 0x3C, 0x40}}},
        EventCase{"OtherMetaEventsAreSkippedByTheirLength",
                  {0x00, 0xFF, 0x7F, 0x02, 0xAA, 0xBB, 0x00, 0x80, 0x3C, 0x00},
                  {{0, kOff, 1, 0x3C, 0}}},
        EventCase{"OtherSystemStatusSkipsOneByte",
                  {0x00, 0xF1, 0x05, 0x00, 0x90, 0x3C, 0x40},
                  {{0, kOn, 1, 0x3C, 0x40}}},
        EventCase{"DeltaTimesAddUp",
                  {0x60, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x00},
                  {{96, kOn, 1, 0x3C, 0x40}, {96 + 480, kOff, 1, 0x3C, 0}}}),
    [](const testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST(MidiFileTest, TheEventViewsReadTheArguments) {
    const MidiFile file = OneTrack(
        {0x00, 0x99, 0x3C, 0x00, 0x00, 0xB3, 0x07, 0x64, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    const auto& events = file.Tracks[0].MidiEvents;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].MidiEventType(), MidiEventType::NoteOff);
    EXPECT_EQ(events[0].Channel(), 10);
    EXPECT_EQ(events[0].Note(), 60);
    EXPECT_EQ(events[0].Velocity(), 0);
    EXPECT_EQ(events[1].MidiEventType(), MidiEventType::ControlChange);
    // The low four bits of 0xB3 are 3, and channels count from 1.
    EXPECT_EQ(events[1].Channel(), 4);
    EXPECT_EQ(events[1].ControlChangeType(), ControlChangeType::Volume);
    EXPECT_EQ(events[1].Value(), 100);
    EXPECT_EQ(events[2].MidiEventType(), MidiEventType::MetaEvent);
    EXPECT_EQ(events[2].MetaEventType(), MetaEventType::Tempo);
}

TEST(MidiFileTest, TextMetaEventsBecomeTextEventsReadAsAscii) {
    const MidiFile file =
        OneTrack(Bytes{0x00, 0xFF, 0x03, 0x05} + Text("Piano") +
                 Bytes{0x10, 0xFF, 0x05, 0x03, 'l', 0xE9, 'a'} + Bytes{0x00, 0xFF, 0x0F, 0x00});
    const auto& texts = file.Tracks[0].TextEvents;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Time, 0);
    EXPECT_EQ(texts[0].TextEventType(), TextEventType::TrackName);
    EXPECT_EQ(texts[0].Value, "Piano");
    EXPECT_EQ(texts[1].Time, 16);
    EXPECT_EQ(texts[1].TextEventType(), TextEventType::Lyric);
    // 0xE9 lies outside ASCII and turns into one question mark, so the text keeps one character
    // for each byte.
    EXPECT_EQ(texts[1].Value, "l?a");
    // A text event of length 0 is kept, with an empty value, and an unnamed type keeps its raw
    // number.
    EXPECT_EQ(texts[2].Type, 15);
    EXPECT_EQ(texts[2].Value, "");
    EXPECT_TRUE(file.Tracks[0].MidiEvents.empty());
}

TEST(MidiFileTest, TheHeaderGivesFormatTracksAndTicksAndEachTrackItsIndex) {
    const MidiFile none(Header(0, 480, 0));
    EXPECT_EQ(none.Format, 0);
    EXPECT_EQ(none.TracksCount, 0);
    EXPECT_EQ(none.TicksPerQuarterNote, 480);
    EXPECT_TRUE(none.Tracks.empty());

    // A track without events still takes its place and index, and bytes after the last declared
    // track are ignored.
    const MidiFile two(Header(2, 96) + Track({0x00, 0x90, 0x3C, 0x40}) + Track({}) +
                       Text("trailing"));
    EXPECT_EQ(two.Format, 1);
    ASSERT_EQ(two.Tracks.size(), 2u);
    EXPECT_EQ(two.Tracks[0].Index, 0);
    EXPECT_EQ(two.Tracks[1].Index, 1);
    EXPECT_EQ(two.Tracks[0].MidiEvents.size(), 1u);
    EXPECT_TRUE(two.Tracks[1].MidiEvents.empty());
}

TEST(MidiFileTest, AFileAndAStreamReadAsTheirBytes) {
    // Enough events that the stream is read in several chunks.
    Bytes events;
    // Each event is four bytes with a delta of 1, so the last one falls at time 10000. The
    // remainder keeps the note below 128, where a data byte must stay.
    for (int i = 0; i < 10000; ++i)
        events = events + Bytes{0x01, 0x90, static_cast<uint8_t>(i % 128), 0x40};
    const Bytes bytes = Header(1) + Track(events);
    // Guards the premise of the test: the 14 + 8 + 40000 bytes must fill more than two chunks,
    // even if the chunk size changes.
    ASSERT_GT(bytes.size(), 2 * MidiFile::kStreamChunk);
    testing_support::TempFolder folder("midi");
    const std::string path = folder.File("song.mid");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Binary mode prevents newline translation of the bytes.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    for (const MidiFile& file : {MidiFile(std::filesystem::path(path)), MidiFile(stream)}) {
        ASSERT_EQ(file.Tracks.size(), 1u);
        const auto& read = file.Tracks[0].MidiEvents;
        ASSERT_EQ(read.size(), 10000u);
        EXPECT_EQ(read.back().Time, 10000);
        EXPECT_EQ(read.back().Note(), 9999 % 128);
    }
}

TEST(MidiFileTest, AMissingFileThrowsNamingIt) {
    try {
        MidiFile file(std::filesystem::path("/nonexistent/song.mid"));
        FAIL() << "read a missing file";
    } catch (const MidiFormatError&) {
        // Handlers are tried in order, so this one must stand before the runtime_error handler,
        // which would also accept a format error derived from that class.
        FAIL() << "a missing file is not a format error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/song.mid"), std::string::npos);
    }
}

struct BadCase {
    const char* name;
    Bytes bytes;
    std::string message;
    size_t offset;
};

class MidiBadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(MidiBadInputTest, BadDataIsAFormatErrorNamingWhere) {
    try {
        MidiFile file(GetParam().bytes);
        // Without this, input that parsed with no error would pass the test unnoticed.
        FAIL() << "read without an error";
    } catch (const MidiFormatError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
        EXPECT_EQ(error.offset(), GetParam().offset);
    }
}

// Offsets count from the start of the file. In EventRunsPastItsChunk the events fill 22 to 24, so
// the read fails at 25 although one more byte follows the chunk. In the text and tempo cases the
// delta, FF, type and length fill 22 to 25, so the payload is missed at 26. The overlong number is
// reported at its first byte, 22. A second track would begin at 14 + 8 + 4 = 26. The top bit of
// 0xE728 marks SMPTE timing, and that field sits at 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiBadInputTest,
    testing::Values(
        BadCase{"NotAMidiFile", Text("RIFF") + Be(6, 4), "Invalid file header (expected MThd)", 0},
        BadCase{"NoBytes", {}, "Invalid file header (expected MThd)", 0},
        BadCase{"HeaderLength7",
                Text("MThd") + Be(7, 4) + Be(1, 2) + Be(0, 2) + Be(96, 2) + Bytes{0},
                "Invalid header length (expected 6)", 4},
        BadCase{"SmpteDivision", Header(0, 0xE728),
                "Invalid timing mode (SMPTE timecode not supported)", 12},
        BadCase{"WrongTrackHeader", Header(1) + Text("MTrx") + Be(0, 4),
                "Invalid track header (expected MTrk)", 14},
        BadCase{"HeaderCutShort", Text("MThd") + Be(6, 4) + Be(1, 2),
                "Header chunk is cut short at offset 8", 8},
        BadCase{"TrackLongerThanTheData",
                Header(1) + Text("MTrk") + Be(10, 4) + Bytes{0x00, 0x90, 0x3C, 0x40},
                "Track 0 declares 10 bytes but 4 are left at offset 18", 18},
        BadCase{"TrackDeclaringFourGigabytes",
                Header(1) + Text("MTrk") + Be(0xFFFFFFFFu, 4) + Bytes{0x00},
                "Track 0 declares 4294967295 bytes but 1 are left at offset 18", 18},
        BadCase{"EventRunsPastItsChunk", Header(1) + Track({0x00, 0x90, 0x3C}) + Bytes{0x40},
                "Unexpected end of track chunk reading 1 byte at offset 25", 25},
        BadCase{"TextLongerThanItsChunk", Header(1) + Track({0x00, 0xFF, 0x01, 0x7F, 0x41}),
                "Unexpected end of track chunk reading 127 bytes at offset 26", 26},
        BadCase{"TempoCutShort", Header(1) + Track({0x00, 0xFF, 0x51, 0x03, 0x07}),
                "Unexpected end of track chunk reading 3 bytes at offset 26", 26},
        BadCase{"VariableLengthOver4Bytes",
                Header(1) + Track({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40}),
                "Variable-length number longer than 4 bytes at offset 22", 22},
        BadCase{"MoreTracksDeclaredThanPresent", Header(3) + Track({0x00, 0x90, 0x3C, 0x40}),
                "Track 1 is declared but the data ends at offset 26", 26},
        BadCase{"ManyTracksDeclaredNonePresent", Header(65535),
                "Track 0 is declared but the data ends at offset 14", 14}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });
