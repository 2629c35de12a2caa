/*
 * Plays a run by feeding touches to engine::Input instead of moving the rider directly. Drive runs
 * as an input driver and keeps one drag finger down, moving it to the spot that Target picks from
 * the live notes, while tap notes get short touches from separate fingers. Target draws on
 * candidates that TakeNewSpawns collects from the shared note registry; Drive reads the taps from
 * NoteBehaviour_Tap's own list. Stop lifts whatever is down, and Drive does nothing after it.
 */
#include "game/player/AutoplayDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Screen.h"
#include "game/notes/NoteAgent.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/player/Player.h"
#include "game/run/MainGamePlayData.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/GamePlayController.h"

namespace Game {

namespace {
engine::Vector2 ToScreen(const engine::Vector3& viewport) {
    return engine::Vector2(viewport.x * static_cast<float>(engine::Screen::width()),
                           viewport.y * static_cast<float>(engine::Screen::height()));
}
}  // namespace

AutoplayDriver::AutoplayDriver(MainGamePlayData& run) : m_run(&run) {}

std::shared_ptr<AutoplayDriver> AutoplayDriver::Install(engine::Engine& engine,
                                                        MainGamePlayData& run) {
    auto driver = std::make_shared<AutoplayDriver>(run);
    // The callback holds the shared pointer, so the driver lives at least as long as the engine
    // keeps the callback. The run is held by plain pointer and has to outlive the driving.
    engine.AddInputDriver([driver] { driver->Drive(); });
    return driver;
}

void AutoplayDriver::Stop() {
    if (m_dragDown) engine::Input::TouchUp(kDragFinger);
    for (int f : m_tapFingersDown) engine::Input::TouchUp(f);
    m_tapFingersDown.clear();
    m_dragDown = false;
    m_stopped = true;
}

void AutoplayDriver::TakeNewSpawns() {
    const auto& registry = NoteAgent::AllNoteBehaviourBase;
    if (registry.size() < m_registrySeen) {  // cleared for a new run
        m_candidates.clear();
        m_registrySeen = 0;
    }
    for (; m_registrySeen < registry.size(); ++m_registrySeen) {
        NoteBehaviourBase* note = registry[m_registrySeen].Get();
        // Tap notes are answered by the tap loop in Drive and must not pull the drag finger.
        if (!note || dynamic_cast<const NoteBehaviour_Tap*>(note)) continue;
        m_candidates.push_back({engine::Handle<NoteBehaviourBase>(note), note->beatTime});
    }
}

engine::Vector3 AutoplayDriver::Target() {
    TakeNewSpawns();
    // A registry entry whose object went back to its pool, or now carries a later spawn (listed
    // again further on), is done for good.
    auto finished = [](const Candidate& c) {
        const NoteBehaviourBase* note = c.note.Get();
        return !note || !note->gameObject()->activeInHierarchy() || note->beatTime != c.beatTime;
    };
    while (!m_candidates.empty() && finished(m_candidates.front())) m_candidates.pop_front();
    const float clock = m_run->gameTimeCounter;
    const NoteBehaviourBase* best = nullptr;
    for (const auto& candidate : m_candidates) {
        // Finished entries behind a live one stay queued until they reach the front, so they are
        // passed over here.
        if (finished(candidate)) continue;
        const NoteBehaviourBase* note = candidate.note.Get();
        if (note->isProcessed) continue;
        if (clock - note->beatTime > NoteBehaviourBase::missTimeOut) continue;
        // The earliest beat wins; on a tie the note found first stays.
        if (!best || note->beatTime < best->beatTime) best = note;
    }
    // The tutorial's practice notes come from the pools, not from agents: they are found among
    // the lesson's live notes.
    if (m_run->tutorialManager && m_run->tutorialManager->isInTutorial()) {
        for (const NoteBehaviourBase* note : m_run->tutorialManager->LessonNotes()) {
            if (note->isProcessed || clock - note->beatTime > NoteBehaviourBase::missTimeOut)
                continue;
            if (!best || note->beatTime < best->beatTime) best = note;
        }
    }
    if (best) {
        if (dynamic_cast<const NoteBehaviour_Path*>(best)) {
            // For a path note just the direction counts: the finger aims kPathReach out from the
            // centre, whatever the note's own radius.
            engine::Vector2 d =
                engine::Vector2(best->destinationPos.x, best->destinationPos.y).Normalized();
            m_target = engine::Vector3(d.x * kPathReach, d.y * kPathReach, 0.0f);
        } else {
            m_target = engine::Vector3(best->destinationPos.x, best->destinationPos.y, 0.0f);
        }
    }
    // With no note to aim at, the previous target stands.
    return m_target;
}

// Taps are remembered by object and beat together, because a pooled object can return as a later
// note: the same pointer with another beat is a new tap.
void AutoplayDriver::ForgetFinishedTaps() {
    const auto& live = NoteBehaviour_Tap::allTapBehaviours;
    std::erase_if(m_tapped, [&](const std::pair<const NoteBehaviourBase*, float>& key) {
        return std::none_of(live.begin(), live.end(), [&](const auto& h) {
            return h.Get() == key.first && h.Get()->beatTime == key.second;
        });
    });
}

engine::Vector3 AutoplayDriver::FingerFor(const engine::Vector3& target) const {
    Player* player = m_run->player;
    engine::Vector3 anchor = player ? player->mouseAnchor : engine::Vector3(0.5f, 0.5f, 0.0f);
    float ratio = player ? player->screenRatio() : 1.0f;
    float sensitivity = player ? player->moveSensitivity() : 10.0f;
    // Either zero would divide by zero below. With ratio 1, sensitivity 10 and the anchor at 0.5,
    // a target x of 2 gives 0.5 + 2 / 10 = 0.7 of the screen width.
    if (ratio == 0 || sensitivity == 0) return anchor;
    return engine::Vector3(anchor.x + target.x / (ratio * sensitivity),
                           anchor.y + target.y / sensitivity, 0.0f);
}

void AutoplayDriver::Drive() {
    if (m_stopped) return;
    // Lifts the taps of the previous step, so a touch lasts one step. This comes before the prompt
    // check, so that no tap finger stays down while the prompt waits.
    for (int f : m_tapFingersDown) engine::Input::TouchUp(f);
    m_tapFingersDown.clear();
    // While the continue prompt waits for its answer the hand is off the screen, so that the
    // prompt's buttons can be pressed; the finger goes down again when the run goes on.
    if (auto* c = m_run->gamePlayController(); c && c->IsContinueing()) {
        if (m_dragDown) engine::Input::TouchUp(kDragFinger);
        m_dragDown = false;
        return;
    }
    if (!m_dragDown) {
        engine::Input::TouchDown(kDragFinger, ToScreen(engine::Vector3(0.5f, 0.5f, 0.0f)));
        m_dragDown = true;
        // The press and the first move of the drag finger fall in different steps, and no tap
        // starts in the pressing step.
        return;
    }
    // The anchor is only meaningful once the rider has taken the run's first touch.
    if (Player::isTutorialClosed())
        engine::Input::TouchMove(kDragFinger, ToScreen(FingerFor(Target())));

    const float clock = m_run->gameTimeCounter;
    ForgetFinishedTaps();
    for (const auto& handle : NoteBehaviour_Tap::allTapBehaviours) {
        const NoteBehaviour_Tap* note = handle.Get();
        // Together with the next check this opens a tap note from beatTime - kTapLead to beatTime
        // + hit_time_range, both ends included.
        if (!note || note->isProcessed || clock < note->beatTime - kTapLead) continue;
        if (clock - note->beatTime > note->hit_time_range) continue;
        std::pair<const NoteBehaviourBase*, float> key{note, note->beatTime};
        if (std::find(m_tapped.begin(), m_tapped.end(), key) != m_tapped.end()) continue;
        m_tapped.push_back(key);
        int finger = kTapFinger + m_nextTapFinger;
        m_nextTapFinger = (m_nextTapFinger + 1) % kTapFingerCount;
        engine::Input::TouchDown(finger, ToScreen(engine::Vector3(0.5f, 0.2f, 0.0f)));
        m_tapFingersDown.push_back(finger);
        ++m_taps;
        // One new tap a step: a second note on the same beat has to wait for the next step.
        break;
    }
}

}  // namespace Game
