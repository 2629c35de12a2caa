#pragma once
#include <functional>

namespace Game::CoverFlow {

// What the cover flow's view shares with its cells: the selected song's index (-1: none) and
// what a pressed cell calls with its index (set by the view when it lays out its cells).
struct Context {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

}  // namespace Game::CoverFlow
