#pragma once
#include "game/songs/ChartEnums.h"

namespace Game {

// One note of a path road: its beat (seconds), the road's direction there (radians) and its
// place in the road. A road is Start, Middle..., End in time order. A plain value.
struct PathNoteData {
    float beatTime = 0.0f;
    float path_angle = 0.0f;
    PathStat notePathStat = PathStat::Middle;
};

}  // namespace Game
