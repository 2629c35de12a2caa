#pragma once
#include "game/songs/AlgorithmPathData.h"

namespace Game {

// Editor data of one difficulty of the own-music chart: its lane sequence and how many lane
// steps one beat advances.
struct CustomSongSetting {
    AlgorithmPathData algorithmPathData;
    float algorithmBPMScale = 1.0f;
};

}  // namespace Game
