#pragma once
#include "engine/Vector.h"
#include "game/songs/ChartEnums.h"

namespace Game {

// One normal note of a chart: when its beat falls (seconds from the song's start) and its point
// on the lane grid (z is always 0). A plain value.
struct NormalNoteData {
    float beatTime = 0.0f;
    engine::Vector3 destinationPos;

    NormalNoteData() = default;
    // The lane's point on the grid.
    NormalNoteData(float beatTime_, NormalNoteTrack track);
    // A free point; z is 0.
    NormalNoteData(float beatTime_, float x, float y);

    // Track t gives ((t mod 3) - 1, 1 - (t div 3), 0); any value outside 0..8 gives the origin.
    static engine::Vector3 GetDestinationPointByNoteTrack(NormalNoteTrack track);
};

}  // namespace Game
