#pragma once

namespace Game {

// One tap note of a chart: its beat, seconds from the song's start. A plain value.
struct TapNoteData {
    float beatTime = 0.0f;
};

}  // namespace Game
