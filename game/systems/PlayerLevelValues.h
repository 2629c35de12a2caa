#pragma once
#include <cstdint>
#include <string>

namespace Game {

// The player's level after the last calculation and the one before it (for the experience run
// of the result page). The player system holds them; the top bar reads a copy.
struct PlayerLevelValues {
    // After the last calculation (0 before the first).
    int32_t CurrentLevel = 0;
    int64_t CurrentLeftExp = 0;
    int32_t CurrentLevelRequirdExp = 0;
    // The same three before the last calculation.
    int32_t LastLevel = 0;
    int64_t LastLeftExp = 0;
    int32_t LastLevelRequirdExp = 0;

    // Experience inside the level over its requirement; 0 while the requirement is 0 (before
    // the first calculation).
    float CurrentExpRatio() const;
    float LastExpRatio() const;
    // "left/required", for example 12000/62000.
    std::string FormattedExpString() const;
};

}  // namespace Game
