/*
 * Prints the content of a MIDI file as text. Run checks the arguments, has MidiFile read the whole
 * file, then walks its tracks, printing the text events of a track before its other events. The
 * two name functions return null for types they do not know, and their callers then print the
 * number. A file that cannot be read ends in one of two handlers and exit status 1.
 */
#include "MidiCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/midi/MidiFile.h"

namespace rider {

namespace {

constexpr const char* kUsage =
    "usage: rider midi FILE\n"
    "Reads a Standard MIDI File and prints its header and, for each track, its text events and\n"
    "its channel and meta events with their times in ticks.\n";

using namespace Game::MidiParser;

// Expects a status byte whose low four bits, the channel, are already zero: 0x90 is found, 0x93 is
// not. PrintEvent prints the raw status for a null result.
const char* ChannelEventName(uint8_t type) {
    switch (type) {
        case 0x80:
            return "NoteOff";
        case 0x90:
            return "NoteOn";
        case 0xA0:
            return "KeyAfterTouch";
        case 0xB0:
            return "ControlChange";
        case 0xC0:
            return "ProgramChange";
        case 0xD0:
            return "ChannelAfterTouch";
        case 0xE0:
            return "PitchBendChange";
        default:
            return nullptr;
    }
}

// Only three text types have names here. Another one, such as 4, is printed by Run as "Text4".
const char* TextEventName(uint8_t type) {
    switch (type) {
        case 1:
            return "Text";
        case 3:
            return "TrackName";
        case 5:
            return "Lyric";
        default:
            return nullptr;
    }
}

// For meta events Arg1 is the number printed when no name fits, and Arg2 and Arg3 are the values.
// The named cases return, so the generic line after the switch is reached only by the rest.
void PrintEvent(const MidiEvent& e) {
    if (e.MidiEventType() == MidiEventType::MetaEvent) {
        switch (e.MetaEventType()) {
            case MetaEventType::Tempo:
                std::printf("    %d Tempo %d\n", e.Time, e.Arg2);
                return;
            case MetaEventType::TimeSignature:
                std::printf("    %d TimeSignature %d/%d\n", e.Time, e.Arg2, e.Arg3);
                return;
            case MetaEventType::KeySignature:
                // The number of sharps or flats is a signed byte in MIDI. The cast restores the
                // sign: 0xFD prints as -3, which means three flats.
                std::printf("    %d KeySignature %d %s\n", e.Time, static_cast<int8_t>(e.Arg2),
                            e.Arg3 ? "minor" : "major");
                return;
        }
        std::printf("    %d Meta 0x%02X\n", e.Time, e.Arg1);
        return;
    }
    const char* name = ChannelEventName(e.Type);
    if (name) {
        std::printf("    %d %s channel %d %d %d\n", e.Time, name, e.Channel(), e.Arg2, e.Arg3);
    } else {
        std::printf("    %d Status 0x%02X channel %d %d %d\n", e.Time, e.Type, e.Channel(), e.Arg2,
                    e.Arg3);
    }
}

}  // namespace

int MidiCommand::Run(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // argv[0] is the word "midi", so one file makes argc 2. A name that begins with '-' is taken
    // for an option; such a file can be given as ./-name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "rider midi: %s\n%s",
                     argc < 2 ? "no file given" : (argc > 2 ? "one file only" : "unknown option"),
                     kUsage);
        return 2;
    }
    const std::string path = argv[1];
    try {
        // The file is read in full before the first line is printed, so a failed read leaves
        // stdout empty.
        const MidiFile file{std::filesystem::path(path)};
        std::printf("%s: format %d, %d track%s, %d ticks per quarter note\n", path.c_str(),
                    file.Format, file.TracksCount, file.TracksCount == 1 ? "" : "s",
                    file.TicksPerQuarterNote);
        // Text events and the remaining events are separate lists in a track. The output is
        // therefore in order within each list, but not merged by time across the two.
        for (const MidiTrack& track : file.Tracks) {
            std::printf("track %d: %zu event%s, %zu text%s\n", track.Index, track.MidiEvents.size(),
                        track.MidiEvents.size() == 1 ? "" : "s", track.TextEvents.size(),
                        track.TextEvents.size() == 1 ? "" : "s");
            for (const TextEvent& text : track.TextEvents) {
                const char* name = TextEventName(text.Type);
                if (name)
                    std::printf("    %d %s \"%s\"\n", text.Time, name, text.Value.c_str());
                else
                    std::printf("    %d Text%d \"%s\"\n", text.Time, text.Type, text.Value.c_str());
            }
            for (const MidiEvent& event : track.MidiEvents) PrintEvent(event);
        }
        return 0;
    } catch (const MidiFormatError& error) {
        std::fprintf(stderr, "rider midi: %s: %s (offset %zu)\n", path.c_str(), error.what(),
                     error.offset());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rider midi: %s\n", error.what());
    }
    // Reached only from the two handlers; a successful read has returned 0 inside the try block.
    return 1;
}

}  // namespace rider
