#pragma once
#include <string>
#include <vector>

namespace contentgen {

// One of the game's short sounds (hits, surf loop, coin, UI), synthesised at `sampleRate`.
struct SoundPlan {
    std::string file;  // path under the content root
    int sampleRate;
    std::vector<float> (*render)(int sampleRate);
};

// The game's sound effects. The hit sounds (note, tap, path) go through the low-latency mixer,
// which plays only 48000 Hz clips; the rest play on engine sources and keep the songs' rate.
std::vector<SoundPlan> GameSounds();

}  // namespace contentgen
