/*
 * Names the byte values that events store as plain bytes; a stored byte cast to one of these types
 * may have no name here.
 */
#pragma once
#include <cstdint>

namespace Game::MidiParser {

// Byte values as in the MIDI standard.
enum class MidiEventType : uint8_t {
    // Channel events have their low four bits clear here, as those carry the channel: status 0x93
    // is NoteOn on channel 4.
    NoteOff = 0x80,
    NoteOn = 0x90,
    KeyAfterTouch = 0xA0,
    ControlChange = 0xB0,
    ProgramChange = 0xC0,
    ChannelAfterTouch = 0xD0,
    PitchBendChange = 0xE0,
    MetaEvent = 0xFF,
};

enum class ControlChangeType : uint8_t {
    BankSelect = 0,
    Modulation = 1,
    Volume = 7,
    Balance = 8,
    Pan = 10,
    Sustain = 64,
};

enum class TextEventType : uint8_t {
    Text = 1,
    TrackName = 3,
    Lyric = 5,
};

enum class MetaEventType : uint8_t {
    Tempo = 0x51,
    TimeSignature = 0x58,
    KeySignature = 0x59,
};

}  // namespace Game::MidiParser
