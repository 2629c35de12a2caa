#pragma once
#include <vector>

#include "game/midi/MidiEvent.h"
#include "game/midi/TextEvent.h"

namespace Game::MidiParser {

// One track chunk of a file, its events in file order.
struct MidiTrack {
    int Index = 0;  // its position in the file, from 0
    std::vector<MidiEvent> MidiEvents;
    std::vector<TextEvent> TextEvents;
};

}  // namespace Game::MidiParser
