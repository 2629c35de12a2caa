/*
 * Places notes on a three by three grid centred on the origin, with x growing to the right and y
 * upwards.
 */
#include "game/songs/NormalNoteData.h"

namespace Game {

NormalNoteData::NormalNoteData(float beatTime_, NormalNoteTrack track)
    : beatTime(beatTime_), destinationPos(GetDestinationPointByNoteTrack(track)) {}

NormalNoteData::NormalNoteData(float beatTime_, float x, float y)
    : beatTime(beatTime_), destinationPos(x, y, 0.0f) {}

engine::Vector3 NormalNoteData::GetDestinationPointByNoteTrack(NormalNoteTrack track) {
    const int t = static_cast<int>(track);
    if (t < 0 || t > 8) return engine::Vector3::Zero();
    // Track 5 gives (1, 0), the right of the middle row; track 6 gives (-1, -1), the bottom left.
    return {static_cast<float>(t % 3 - 1), static_cast<float>(1 - t / 3), 0.0f};
}

}  // namespace Game
