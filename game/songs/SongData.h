#pragma once
#include <vector>

#include "game/songs/AlgorithmPathData.h"

namespace Game {

// Lane sequences of generated charts.
class SongData {
  public:
    // The editor's lane sequence, varied by the seed: fmod(seed, 2) <= 1 mirrors left and right,
    // then fmod(seed, 4) <= 2 mirrors top and bottom (per element), and after all elements
    // fmod(seed, 8) <= 4 reverses the list. Center never changes.
    static std::vector<NormalNoteTrack> GetRandomContinuesTrackArray(
        const AlgorithmPathData& algorithmData, float seed);
};

}  // namespace Game
