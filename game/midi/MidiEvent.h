#pragma once
#include <cstdint>

#include "game/midi/MidiTypes.h"

namespace Game::MidiParser {

// A channel event, or one of the three meta events read as values (tempo, time signature, key
// signature). What the arguments mean depends on the type: see the views.
struct MidiEvent {
    int Time = 0;  // ticks from the start of the track
    uint8_t Type = 0;
    uint8_t Arg1 = 0;
    uint8_t Arg2 = 0;
    uint8_t Arg3 = 0;

    MidiParser::MidiEventType MidiEventType() const {
        return static_cast<MidiParser::MidiEventType>(Type);
    }
    MidiParser::MetaEventType MetaEventType() const {
        return static_cast<MidiParser::MetaEventType>(Arg1);
    }
    // 1 to 16 for a channel event.
    int Channel() const { return Arg1; }
    int Note() const { return Arg2; }
    int Velocity() const { return Arg3; }
    MidiParser::ControlChangeType ControlChangeType() const {
        return static_cast<MidiParser::ControlChangeType>(Arg2);
    }
    int Value() const { return Arg3; }
};

}  // namespace Game::MidiParser
