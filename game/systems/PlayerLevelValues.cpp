/*
 * Derives the experience bar's fraction and its text from the stored level values.
 */
#include "game/systems/PlayerLevelValues.h"

namespace Game {

namespace {

// Both sides become float before dividing, as whole-number division would turn 12000/62000 into 0
// instead of about 0.19.
float Ratio(int64_t left, int32_t required) {
    if (required == 0) return 0.0f;
    return static_cast<float>(left) / static_cast<float>(required);
}

}  // namespace

float PlayerLevelValues::CurrentExpRatio() const {
    return Ratio(CurrentLeftExp, CurrentLevelRequirdExp);
}

float PlayerLevelValues::LastExpRatio() const {
    return Ratio(LastLeftExp, LastLevelRequirdExp);
}

std::string PlayerLevelValues::FormattedExpString() const {
    return std::to_string(CurrentLeftExp) + "/" + std::to_string(CurrentLevelRequirdExp);
}

}  // namespace Game
