#pragma once
#include <cstdint>

namespace Game {

// The difficulty group of a song. The number is what pack files carry; `Last` marks a song
// made from the player's own music and never appears in a pack file.
enum class SongPackType : int32_t { A = 0, B = 1, C = 2, Last = 3 };

// How a pack is unlocked. Pack files may also carry 2: a pack with no unlock step of its own.
enum class SongPackUnlockMethod : int32_t { SongId = 0, Coin = 1 };

}  // namespace Game
