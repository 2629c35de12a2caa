#include "game/screens/ProgressBarStages.h"

#include <algorithm>

namespace Game {

ProgressBarStages ProgressBarStages::Plan(const void* pack, int type, int passed, int total,
                                          const Memory& last) {
    ProgressBarStages out;
    total = std::max(total, 0);
    const int progress = std::clamp(passed, 0, total);
    const bool sameGroup = last.progress >= 0 && pack == last.pack && type == last.type;
    out.nodes.resize(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) {
        auto& node = out.nodes[static_cast<size_t>(i)];
        node.last = i == total - 1;
        node.marker = i == progress;
        if (i >= progress) continue;  // slider 0
        if (sameGroup && i == last.progress) {
            node.animates = true;  // the animation applies the look and moves the connector
        } else {
            node.passed = true;
            node.slider = node.last ? 0.0f : 1.0f;
        }
    }
    // A higher (or lower) progress of the same group leaves the switch to the stage animation.
    out.switchSongNow = !(sameGroup && progress != last.progress);
    return out;
}

}  // namespace Game
