#pragma once
#include <optional>
#include <string_view>

#include "game/songs/SongPackType.h"

namespace rider {

// How the reports name a difficulty: "A" to "C"; the player's own songs (Last) read "own".
inline const char* DifficultyLetter(Game::SongPackType type) {
    switch (type) {
        case Game::SongPackType::A:
            return "A";
        case Game::SongPackType::B:
            return "B";
        case Game::SongPackType::C:
            return "C";
        default:
            return "own";
    }
}

// The difficulty a command line names: "A" to "C" (either case); nothing for anything else.
inline std::optional<Game::SongPackType> ParseDifficultyLetter(std::string_view text) {
    if (text == "A" || text == "a") return Game::SongPackType::A;
    if (text == "B" || text == "b") return Game::SongPackType::B;
    if (text == "C" || text == "c") return Game::SongPackType::C;
    return std::nullopt;
}

}  // namespace rider
