#pragma once

namespace Game {

// What a run's own judgements recorded, as they happened: each note hit by its rating, each
// note that passed its window unhit, the longest combo, the hearts the misses took and the
// answers to the continue prompt. Reset at the start of every run; copied into the result.
struct RunTally {
    int perfect = 0;
    int good = 0;
    int ok = 0;
    int miss = 0;
    int maxCombo = 0;
    // Hearts taken by misses (a miss while invincible takes none; hearts given back by the
    // score or a continue do not make this smaller).
    int heartsLost = 0;
    int continuesAccepted = 0;
    int continuesDeclined = 0;

    bool operator==(const RunTally&) const = default;
};

}  // namespace Game
