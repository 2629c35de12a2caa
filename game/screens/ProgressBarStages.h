#pragma once
#include <vector>

namespace Game {

// What the battle progress bar draws for one difficulty group of a pack, worked out from the
// group's battle progress and the bar's memory of its last drawing, before any object is touched.
// Main thread only (plain data).
struct ProgressBarStages {
    // How one stage node is drawn.
    struct Node {
        bool last = false;      // the final node (its own template, no connector after it)
        bool passed = false;    // passed look applied at once
        bool animates = false;  // the stage passed since the last drawing: animated instead
        float slider = 0;       // connector to the next node, 0 or 1 (the animation moves it)
        bool marker = false;    // the next-stage marker "Tri"
    };

    // What the bar remembers of its last drawing; progress -1 before the first one.
    struct Memory {
        const void* pack = nullptr;
        int type = -1;
        int progress = -1;
    };

    std::vector<Node> nodes;
    // The song display switches at once (else the stage animation switches it at its end).
    bool switchSongNow = true;

    // `passed` stages of `total` in the group of (`pack`, `type`). Progress beyond the group
    // counts as the whole group; a negative one as none.
    static ProgressBarStages Plan(const void* pack, int type, int passed, int total,
                                  const Memory& last);
};

}  // namespace Game
