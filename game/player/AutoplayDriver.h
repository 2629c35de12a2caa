#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/notes/NoteBehaviourBase.h"

namespace engine {
class Engine;
}

namespace Game {

class MainGamePlayData;

// An input driver that plays a run by itself. Each frame (in the engine's input phase) it keeps
// one finger down for the whole run and moves it so that the rider heads for the earliest note
// still waiting to be hit: a normal or soda note's point, or, for a path note, a point beyond the
// path radius gate in the note's direction. The rider's smoothing is covered by heading for a
// note as soon as the one before it is done. Tap notes get a second finger's touch on their
// beat. The tutorial's practice notes, taken from the pools without agents, are looked up
// among the lesson's live notes. The finger position inverts the rider's drag mapping with the
// rider's own anchor, sensitivity and screen ratio. While the continue prompt waits for its
// answer no finger is down. Main thread only.
class AutoplayDriver : public std::enable_shared_from_this<AutoplayDriver> {
  public:
    static constexpr int kDragFinger = 0;
    // Tap touches use the ids from kTapFinger on, one new id per tap in turn, so that a tap in
    // the frame after another still begins.
    static constexpr int kTapFinger = 1;
    static constexpr int kTapFingerCount = 8;
    // Distance from the centre at which the rider surfs a path (beyond the 0.33 gate).
    static constexpr float kPathReach = 1.0f;
    // A tap note is tapped once the clock is this close to its beat, seconds.
    static constexpr float kTapLead = 0.01f;

    explicit AutoplayDriver(MainGamePlayData& run);

    // Makes a driver and adds it to the engine's input drivers; it drives until Stop().
    static std::shared_ptr<AutoplayDriver> Install(engine::Engine& engine, MainGamePlayData& run);

    // One frame of input.
    void Drive();
    // Lifts both fingers and drives no more.
    void Stop();

    // Where the rider should head now (kept from the last frame when no note waits).
    engine::Vector3 Target();
    // The viewport point of the drag finger that makes the rider's drag target `target`.
    engine::Vector3 FingerFor(const engine::Vector3& target) const;

    int tapsMade() const { return m_taps; }

  private:
    MainGamePlayData* m_run;
    bool m_stopped = false;
    bool m_dragDown = false;
    std::vector<int> m_tapFingersDown;
    int m_nextTapFinger = 0;
    int m_taps = 0;
    engine::Vector3 m_target;
    // Tap notes already tapped and still live (object and beat, as pooled objects are reused).
    std::vector<std::pair<const NoteBehaviourBase*, float>> m_tapped;
    // The registry's entries that may still be a target (no tap notes), in registry order with
    // the beat each was spawned for: an entry leaves once its object has gone back to its pool
    // or carries another note, so the frame looks at the notes on screen, not at every note
    // spawned so far.
    struct Candidate {
        engine::Handle<NoteBehaviourBase> note;
        float beatTime;
    };
    std::deque<Candidate> m_candidates;
    size_t m_registrySeen = 0;
    void TakeNewSpawns();
    void ForgetFinishedTaps();
};

}  // namespace Game
