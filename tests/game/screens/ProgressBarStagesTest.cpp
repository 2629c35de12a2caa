/*
 * Checks how the bar's nodes are planned from a group's progress and the memory of the previous
 * drawing. Each table row goes through Plan, and Draw turns the resulting nodes into a short
 * string, so a whole bar is compared at once along with the switchSongNow flag. The memory is
 * passed in by the row, so rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/ProgressBarStages.h"

namespace {

using Game::ProgressBarStages;

// Each node as one letter: 'P' passed at once, 'A' animated, '-' ahead; a '^' after the node that
// carries the marker; the connector's value after it as 1 or 0.
std::string Draw(const ProgressBarStages& s) {
    std::string out;
    for (const auto& n : s.nodes) {
        // The animated state is tested first, so a node that is also marked passed still reads
        // 'A'.
        out += n.animates ? 'A' : n.passed ? 'P' : '-';
        if (n.marker) out += '^';
        out += n.slider == 1.0f ? '1' : '0';
        if (n.last) out += '|';
        out += ' ';
    }
    return out;
}

TEST(ProgressBarStages, DrawsEachGroupFromItsProgressAndAnimatesOnlyTheStageJustPassed) {
    // Only the addresses matter: the equal values show that packs are told apart by identity.
    const int packA = 0, packB = 0;
    struct Case {
        const char* what;
        const void* pack;
        int type, passed, total;
        ProgressBarStages::Memory last;
        const char* nodes;
        bool switchNow;
    };
    // With 3 passed after a remembered 2, node 2 animates with its connector still at 0, the
    // marker moves to node 3 and the song switch waits. The same step of one under another type or
    // pack is drawn at once.
    const Case cases[] = {
        {"first drawing, 5 songs, 2 passed", &packA, 0, 2, 5, {}, "P1 P1 -^0 -0 -0| ", true},
        {"nothing passed", &packA, 0, 0, 2, {}, "-^0 -0| ", true},
        {"every stage passed: no marker, the last connector 0",
         &packA,
         0,
         2,
         2,
         {},
         "P1 P0| ",
         true},
        {"one stage more of the same group",
         &packA,
         0,
         3,
         5,
         {&packA, 0, 2},
         "P1 P1 A0 -^0 -0| ",
         false},
        {"the last stage just passed", &packA, 0, 2, 2, {&packA, 0, 1}, "P1 A0| ", false},
        {"same progress again (back from a song-list run)",
         &packA,
         0,
         2,
         5,
         {&packA, 0, 2},
         "P1 P1 -^0 -0 -0| ",
         true},
        {"another difficulty of the same pack",
         &packA,
         1,
         2,
         5,
         {&packA, 0, 1},
         "P1 P1 -^0 -0 -0| ",
         true},
        {"another pack", &packB, 0, 2, 5, {&packA, 0, 1}, "P1 P1 -^0 -0 -0| ", true},
        {"progress beyond the group reads as all passed", &packA, 0, 7, 2, {}, "P1 P0| ", true},
        {"a pack without the group draws nothing", &packA, 0, 0, 0, {}, "", true},
    };
    for (const Case& c : cases) {
        const auto s = ProgressBarStages::Plan(c.pack, c.type, c.passed, c.total, c.last);
        EXPECT_EQ(Draw(s), c.nodes) << c.what;
        EXPECT_EQ(s.switchSongNow, c.switchNow) << c.what;
    }
}

}  // namespace
