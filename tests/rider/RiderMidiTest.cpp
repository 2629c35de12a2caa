/*
 * Builds small MIDI files byte by byte, hands them to `rider midi` and compares what it prints. A
 * good file must give the exact listing on standard output; a bad one must leave that empty and
 * explain itself on standard error. Exit code 1 stands for a file that cannot be opened or parsed,
 * 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <string>

#include "RiderProcess.h"

using rider_test::FreshUser;
using rider_test::ScratchFolder;

namespace {

// Bytes are appended one at a time, so zeros stay in the string, where a C string literal would
// end at the first.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

}  // namespace

TEST(RiderMidi, PrintsTheHeaderAndEachTracksTextsAndEvents) {
    ScratchFolder scratch;
    // Each event starts with its delta time. The tempo bytes 07 A1 20 are 500000 microseconds per
    // quarter note, and 60000000 / 500000 = 120. In the time signature the second number is a
    // power of two: 2 gives 4, hence 3/4. Status 0x99 has channel nibble 9, printed counting from
    // one as 10. The delta 81 00 is 1 * 128 + 0 = 128 ticks.
    const std::string track = Bytes({0x00, 0xFF, 0x03, 0x05}) + "Piano" +
                              Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // tempo 120
                                     0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08,  // 3/4
                                     0x00, 0x99, 0x3C, 0x64,                          // channel 10
                                     0x81, 0x00, 0x3C, 0x00});  // running status, velocity 0
    // The track length is a four-byte big-endian number of which just the last byte is filled, so
    // the track must stay under 256 bytes; it is 32 here.
    const std::string file = "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 1, 0, 96}) + "MTrk" +
                             Bytes({0, 0, 0, static_cast<int>(track.size())}) + track;
    rider_test::WriteFile(scratch.path() / "song.mid", file);
    const auto outcome = FreshUser(RIDER_PROGRAM, scratch, {"midi", "song.mid"}).Run();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "song.mid: format 1, 1 track, 96 ticks per quarter note\n"
              "track 0: 4 events, 1 text\n"
              "    0 TrackName \"Piano\"\n"
              "    0 Tempo 120\n"
              "    0 TimeSignature 3/4\n"
              "    0 NoteOn channel 10 60 100\n"
              "    128 NoteOff channel 10 60 0\n");
}

TEST(RiderMidi, BadFilesAndCommandLinesSayWhyAndExitNonZero) {
    ScratchFolder scratch;
    rider_test::WriteFile(scratch.path() / "notes.mid", "RIFF and more");
    // The header promises two tracks and nothing follows it: 4 + 4 + 6 = 14 bytes, the offset in
    // the expected message.
    rider_test::WriteFile(scratch.path() / "short.mid",
                          "MThd" + Bytes({0, 0, 0, 6, 0, 1, 0, 2, 0, 96}));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    };
    const Case cases[] = {
        {{"midi", "notes.mid"},
         1,
         "rider midi: notes.mid: Invalid file header (expected MThd) (offset 0)\n"},
        {{"midi", "short.mid"},
         1,
         "rider midi: short.mid: Track 0 is declared but the data ends at offset 14 (offset 14)\n"},
        {{"midi", "missing.mid"}, 1, "rider midi: cannot open \"missing.mid\"\n"},
        {{"midi"}, 2, "rider midi: no file given\n"},
        {{"midi", "a.mid", "b.mid"}, 2, "rider midi: one file only\n"},
    };
    for (const Case& c : cases) {
        const auto outcome = FreshUser(RIDER_PROGRAM, scratch, c.args).Run();
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.args.back();
        // Just the beginning is compared, so the program may print more after the message.
        EXPECT_EQ(outcome.err.substr(0, std::string(c.err).size()), c.err) << c.args.back();
        EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    }
}
