#pragma once
#include <vector>

#include "game/songs/ChartEnums.h"

namespace Game {

// Editor data: the lane sequence that the generated normal notes of one difficulty walk.
struct AlgorithmPathData {
    std::vector<NormalNoteTrack> trackData;
};

}  // namespace Game
