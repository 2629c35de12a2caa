/*
 * Turns a song's chart into the run's note agents and the totals that depend on them. Generate
 * builds normal, tap and path agents, queues the tasks that spawn notes and wake roads, and then
 * derives the time range, full score, soda notes, combo count and ending time. That order matters,
 * because the soda notes are timed from the chart's last beat and stay out of the full score.
 * SpawnTask later walks the agents by beat and spawns each one as its show time arrives.
 */
#include "game/notes/NoteGenerator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteAgent_Normal.h"
#include "game/notes/NoteAgent_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/path/PathRoad.h"
#include "game/path/PathRoadSchedule.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "gamesystem/GamePlayController.h"
#include "kestrel/ExecutorExtensions.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace Game {

namespace {
std::vector<std::shared_ptr<NoteAgent>> ByBeat(
    const std::vector<std::shared_ptr<NoteAgent>>& agents) {
    auto sorted = agents;
    // The agent list is grouped by note kind and normal notes run backwards, so callers that need
    // time order sort a copy. Agents with equal beats keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->beatTime < b->beatTime; });
    return sorted;
}

}  // namespace

std::vector<std::vector<PathNoteData>> NoteGenerator::GroupPathRecords(
    const std::vector<PathNoteData>& records) {
    auto sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.beatTime < b.beatTime; });
    std::vector<std::vector<PathNoteData>> roads;
    std::vector<PathNoteData> group;
    for (const auto& record : sorted) {
        switch (record.notePathStat) {
            case PathStat::Start:
                // Only one group is open at a time, and a new Start drops an unfinished one:
                // Start, Middle, Start, End yields a single road made of the last two records. A
                // group that never reaches its End yields no road.
                group.clear();
                group.push_back(record);
                break;
            case PathStat::Middle:
                group.push_back(record);
                break;
            case PathStat::End:
                group.push_back(record);
                roads.push_back(group);
                break;
        }
    }
    return roads;
}

float NoteGenerator::ScoreFull(const std::vector<std::shared_ptr<NoteAgent>>& agents) {
    auto sorted = ByBeat(agents);
    int c = static_cast<int>(
        std::count_if(sorted.begin(), sorted.end(), [](const auto& a) { return a->isCountHit; }));
    float total = 0.0f;
    int d = 0;
    for (const auto& a : sorted) {
        if (!a->isCountHit) continue;
        // The ratio depends on how many counted notes came before, so the order affects the sum.
        // With three agents of which the middle one does not count, c is 2 and d takes the values
        // 0 and 1.
        total += MainGamePlayData::ComboRatio(static_cast<float>(d), c) * a->noteScore;
        ++d;
    }
    return total;
}

void NoteGenerator::Generate(MainGamePlayData& run, RuntimeSongData& song) {
    run.allLevelNoteAgent.clear();
    run.fullComboCount = 0;
    run.score_Full = 0.0f;
    auto& agents = run.allLevelNoteAgent;

    // Normal notes, latest first, each linked to the next later one.
    auto normals = song.normalNoteDatas;
    std::stable_sort(normals.begin(), normals.end(),
                     [](const auto& a, const auto& b) { return a.beatTime < b.beatTime; });
    std::shared_ptr<NoteAgent_Normal> next;
    // Walking backwards means the later note already exists when an earlier one needs it. For
    // beats 1, 2 and 3, the agent at 3 is made first with no next, then 2 links to 3 and 1 links
    // to 2.
    for (auto it = normals.rbegin(); it != normals.rend(); ++it) {
        auto agent = std::make_shared<NoteAgent_Normal>(it->beatTime, it->destinationPos,
                                                        run.noteObjectTemplate, next, false);
        agents.push_back(agent);
        next = agent;
    }
    // Tap notes in chart order.
    for (const auto& tap : song.tapNoteDatas) {
        agents.push_back(
            std::make_shared<NoteAgent>(tap.beatTime, run.noteObjectTemplate_tap, false));
    }
    // Path roads.
    std::vector<PathRoad*> roads;
    for (const auto& group : GroupPathRecords(song.pathNoteDatas)) {
        auto* road = QuillbeamGames::ObjectPoolManager::GetObject<PathRoad>(
            run.pathRoadTemplate, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
        // When the pool gives no road, the whole group is dropped and its notes enter neither the
        // list nor the totals.
        if (!road) continue;
        road->gameObject()->SetActive(true);
        for (auto& agent : road->Init(group)) agents.push_back(agent);
        roads.push_back(road);
    }

    if (auto* controller = run.gamePlayController();
        controller && controller->gamePlayUpdateExecuter) {
        Dunmere::Kestrel::ExecutorExtensions::Add(*controller->gamePlayUpdateExecuter,
                                                  SpawnTask(&run));
        // The roads sleep while they wait for their show time; a task beside the spawn task
        // wakes them.
        if (!roads.empty()) {
            auto schedule = std::make_shared<PathRoadSchedule>();
            for (auto* road : roads) schedule->Add(road);
            Dunmere::Kestrel::ExecutorExtensions::Add(*controller->gamePlayUpdateExecuter,
                                                      PathRoadSchedule::Task(&run, schedule));
        }
    }

    if (agents.empty()) {
        // With an empty chart the soda notes are timed from 0.
        run.nodeTimeRange = engine::Vector2(0.0f, 0.0f);
    } else {
        float lo = agents.front()->beatTime, hi = agents.front()->beatTime;
        for (const auto& a : agents) {
            lo = std::min(lo, a->beatTime);
            hi = std::max(hi, a->beatTime);
        }
        run.nodeTimeRange = engine::Vector2(lo, hi);
    }

    // Taken before the soda agents are appended, so they add nothing to the full score, while
    // fullComboCount below does include those with isCountHit set.
    run.score_Full = ScoreFull(agents);

    auto* soda = dynamic_cast<NoteBehaviour_Soda*>(run.sodaObjectTemplate);
    for (int i = 0; i < MainGamePlayData::sodaCount; ++i) {
        float t = run.nodeTimeRange.y + MainGamePlayData::preSodaPendingTime +
                  MainGamePlayData::sodaInterval * static_cast<float>(i);
        // If the template is not a soda note, every bonus note is aimed at the origin.
        engine::Vector3 p = soda ? soda->GetDestinationPosByIndex(i) : engine::Vector3::Zero();
        agents.push_back(std::make_shared<NoteAgent>(t, p, run.sodaObjectTemplate, false));
    }

    run.fullComboCount = static_cast<int>(
        std::count_if(agents.begin(), agents.end(), [](const auto& a) { return a->isCountHit; }));
    // The last soda uses index sodaCount - 1, so the run ends one interval plus 1 s after its
    // beat.
    run.gameEndingTime =
        run.nodeTimeRange.y + MainGamePlayData::preSodaPendingTime +
        MainGamePlayData::sodaInterval * static_cast<float>(MainGamePlayData::sodaCount) + 1.0f;
}

engine::Block NoteGenerator::SpawnTask(MainGamePlayData* run) {
    // The sorted copy is made once, when the body first runs; agents added to the run after that
    // are not spawned by this task. The run must outlive the task, which reads its clock on each
    // pass.
    auto allNotes = ByBeat(run->allLevelNoteAgent);
    size_t next = 0;
    while (next < allNotes.size()) {
        // Spawns everything already due before yielding, so notes sharing a beat appear together
        // and a long frame is caught up at once. With the clock at 8 and a show time of 2, beats
        // up to and including 10 are spawned.
        while (next < allNotes.size() &&
               allNotes[next]->beatTime <= run->gameTimeCounter + run->note_minShowTime) {
            allNotes[next]->Spawn();
            ++next;
        }
        if (next >= allNotes.size()) break;
        co_yield nullptr;
    }
}

}  // namespace Game
