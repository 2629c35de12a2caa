#pragma once
#include <string>
#include <vector>

#include "Synth.h"

namespace contentgen {

struct NormalNote {
    float beatTime;
    int track;  // 0..8 on the 3x3 grid, row by row from the top left
};
struct TapNote {
    float beatTime;
};
struct PathNote {
    float beatTime;
    float angle;  // radians
    int stat;     // 0 middle, 1 start, 2 end
};
struct EnvChange {
    float time;
    int state;
};

struct Chart {
    std::vector<NormalNote> normal;
    std::vector<TapNote> taps;
    std::vector<PathNote> path;
    std::vector<EnvChange> env;
};

// Writes the chart of one difficulty (0 easy, 1 normal, 2 hard) against the song's plan: notes
// sit on the beats and eighths that the drums and bass play.
Chart MakeChart(const SongPlan& plan, int difficulty);

}  // namespace contentgen
