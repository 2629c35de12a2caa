#include "Chart.h"

#include <cmath>

namespace contentgen {

namespace {
// Lanes by chord (I, V, vi, IV) and beat: neighbouring notes move one lane at most.
const int kLanes[4][4] = {{4, 1, 4, 7}, {5, 2, 5, 8}, {3, 0, 3, 6}, {4, 3, 4, 5}};
int ChordIndex(int bar) {
    return ((bar % 4) + 4) % 4;
}
}  // namespace

Chart MakeChart(const SongPlan& plan, int difficulty) {
    Chart chart;
    const float beat = plan.BeatSeconds();
    const int first = plan.introBars;
    const int last = plan.introBars + plan.bars;  // exclusive
    // Two bars of road at the start of the third section of every 16 bars.
    auto onRoad = [&](int bar) {
        const int inBlock = (bar - first) % 16;
        const int blockStart = bar - inBlock;
        return inBlock >= 8 && inBlock < 10 && blockStart + 10 <= last;
    };

    for (int section = 0; section * 4 < plan.bars; ++section) {
        chart.env.push_back({(first + section * 4) * plan.BarSeconds(), section % 3});
    }

    std::vector<size_t> roadStarts;  // index of each road's first path note
    for (int bar = first; bar < last; ++bar) {
        bool chorus = plan.IsChorus(bar);
        if (onRoad(bar)) {
            // A new road begins where the last one ended (or none was yet).
            if (!onRoad(bar - 1) || bar == first) roadStarts.push_back(chart.path.size());
            int per = difficulty == 0 ? 1 : 2;  // notes per beat
            for (int b = 0; b < 4; ++b) {
                for (int e = 0; e < per; ++e) {
                    float t = ((bar * 4 + b) + static_cast<float>(e) / per) * beat;
                    int k = static_cast<int>(chart.path.size());
                    chart.path.push_back({t, 0.6f * std::sin(k * 0.45f), 0});
                }
            }
            continue;
        }
        if (plan.IsBreakdown(bar)) {
            // The breakdown: a note on the first and third beat, with the arpeggio.
            for (int b = 0; b < 4; b += 2)
                chart.normal.push_back({(bar * 4 + b) * beat, kLanes[ChordIndex(bar)][b]});
            continue;
        }
        for (int b = 0; b < 4; ++b) {
            float t = (bar * 4 + b) * beat;
            int lane = kLanes[ChordIndex(bar)][b];
            bool tapHere =
                (difficulty == 1 && (bar - first) % 4 == 3 && b == 3) ||
                (difficulty == 2 && chorus && (b == 1 || b == 3) && (bar - first) % 2 == 1);
            if (difficulty == 0 && (b % 2) == 1) continue;
            if (tapHere) {
                chart.taps.push_back({t});
            } else {
                chart.normal.push_back({t, lane});
            }
            if (difficulty == 2 && chorus && !tapHere) chart.normal.push_back({t + beat / 2, 4});
        }
    }
    for (size_t r = 0; r < roadStarts.size(); ++r) {
        const size_t end = r + 1 < roadStarts.size() ? roadStarts[r + 1] : chart.path.size();
        chart.path[roadStarts[r]].stat = 1;
        chart.path[end - 1].stat = 2;
    }
    return chart;
}

}  // namespace contentgen
