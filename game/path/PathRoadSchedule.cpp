/*
 * Keeps sleeping path roads in order of wake time and, stepped once a frame by Task, wakes those
 * whose time is near.
 */
#include "game/path/PathRoadSchedule.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/path/PathRoad.h"
#include "game/run/MainGamePlayData.h"

namespace Game {

void PathRoadSchedule::Add(PathRoad* road) {
    if (!road) return;
    road->SleepWhileWaiting();
    if (!m_roads.empty() && road->WakeTime() < m_roads.back().wakeTime) m_sorted = false;
    m_roads.push_back({road->WakeTime(), engine::Handle<PathRoad>(road)});
}

bool PathRoadSchedule::Step(float clock, float frameAdvance) {
    if (!m_sorted) {
        // Sorts just the part not yet reached, so m_next stays valid and a road added late still
        // finds its place.
        std::stable_sort(m_roads.begin() + static_cast<std::ptrdiff_t>(m_next), m_roads.end(),
                         [](const Entry& a, const Entry& b) { return a.wakeTime < b.wakeTime; });
        m_sorted = true;
    }
    const float from = std::max(clock, MainGamePlayData::preWaitingTime);
    // With from = 5 and a frame advance of 0.02 the limit is 5 + 1 + 0.06 = 6.06.
    const float until = from + kWakeLead + 3.0f * std::max(frameAdvance, 0.0f);
    while (m_next < m_roads.size() && m_roads[m_next].wakeTime <= until) {
        // A road that no longer exists gives a null handle and is passed over, yet still counts as
        // done.
        if (PathRoad* road = m_roads[m_next].road.Get()) road->Wake();
        ++m_next;
    }
    return m_next < m_roads.size();
}

engine::Block PathRoadSchedule::Task(MainGamePlayData* run,
                                     std::shared_ptr<PathRoadSchedule> schedule) {
    for (;;) {
        const float advance =
            std::max(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
        if (!schedule->Step(run->gameTimeCounter, advance)) break;
        co_yield nullptr;
    }
}

}  // namespace Game
