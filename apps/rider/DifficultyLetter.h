#pragma once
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

}  // namespace rider
