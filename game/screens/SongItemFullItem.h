#pragma once
#include <cstdint>
#include <functional>

#include "engine/ui/ScrollRectCell.h"

namespace Game {

class RuntimeSongData;

// The kind of a cell of the home list: a song row, or one of the special cells.
enum class SongItemType : int32_t { Song = 0, Feedback = 1, VIP = 2, TVMan = 3 };

// One entry of the home list: a song row (with its song) or a special cell (no song).
struct SongItemFullItem {
    SongItemType songItemType = SongItemType::Song;
    RuntimeSongData* songData = nullptr;
    bool operator==(const SongItemFullItem&) const = default;
};

// The context the home list shares with its cells: the selected entry and what a click on a
// cell does.
class SongScrollContext : public engine::ScrollRectContext {
  public:
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

}  // namespace Game
