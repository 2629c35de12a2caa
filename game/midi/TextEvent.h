#pragma once
#include <cstdint>
#include <string>

#include "game/midi/MidiTypes.h"

namespace Game::MidiParser {

// A text meta event (meta types 1 to 15): its text, read as ASCII (bytes above 0x7F read '?').
struct TextEvent {
    int Time = 0;  // ticks from the start of the track
    uint8_t Type = 0;
    std::string Value;

    MidiParser::TextEventType TextEventType() const {
        return static_cast<MidiParser::TextEventType>(Type);
    }
};

}  // namespace Game::MidiParser
