#pragma once
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"

namespace Game {

class MainGamePlayData;
class PathRoad;

// The path roads of a run, taken from their pool when the notes are generated, wait until their
// first record comes within their show time; a long chart has thousands of them. Handed to this
// schedule, a waiting road sleeps (its object goes dormant, left out of the frame) and the
// schedule wakes it a little before its show window opens, so a waiting road costs the frame
// nothing and a road behaves as if it had been awake all along. Main thread only.
class PathRoadSchedule {
  public:
    // A road is woken once the run clock is this close to its wake time (and a few frames more),
    // seconds: it wakes at least one whole frame before its show window can open.
    static constexpr float kWakeLead = 1.0f;

    // Puts the road on the schedule; it sleeps from its next waiting step. Roads are woken in
    // the order of their wake times (equal times: in the order they were added).
    void Add(PathRoad* road);
    int waitingCount() const { return static_cast<int>(m_roads.size() - m_next); }

    // Wakes every road whose wake time is at most `clock` + the lead (`frameAdvance`: the most
    // the clock moves in one frame). A clock before the lead-in counts as the lead-in's start,
    // to which it jumps. True while roads wait.
    bool Step(float clock, float frameAdvance);

    // The routine that steps the schedule once a frame on the run clock until no road waits.
    static engine::Block Task(MainGamePlayData* run, std::shared_ptr<PathRoadSchedule> schedule);

  private:
    struct Entry {
        float wakeTime;
        engine::Handle<PathRoad> road;
    };
    std::vector<Entry> m_roads;
    size_t m_next = 0;
    bool m_sorted = true;
};

}  // namespace Game
