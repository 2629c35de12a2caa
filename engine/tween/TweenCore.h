#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class EngineObject;
class Object;

// The state of one tween or sequence, owned by the tween manager (or by its sequence) and
// reached by the game through weak Tween handles. A value tween has a track; a sequence has
// children placed at start times on its own timeline. Positions are set absolutely (Goto), so a
// tween's look at a time does not depend on how the time was stepped. Main thread only.
class TweenCore {
  public:
    using Callback = std::function<void()>;
    static constexpr float kInfinite = std::numeric_limits<float>::infinity();

    explicit TweenCore(std::unique_ptr<TweenTrack> track, float duration);
    ~TweenCore();

    // Settings.
    std::unique_ptr<TweenTrack> track;
    float duration = 0;  // one pass, seconds; for a sequence the end of its last child
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    EaseFunction ease;
    bool unscaled = false;
    bool autoKill = true;
    std::string id;
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // The object animated: a tween whose object is destroyed stops without touching it.
    void SetTarget(Object* target);
    const Object* target() const { return m_targetRaw; }
    bool TargetGone() const;

    // State.
    bool killed = false;
    bool paused = false;
    TweenCore* parent = nullptr;  // the owning sequence, if any
    bool IsComplete() const { return m_complete; }
    bool HasStarted() const { return m_started; }
    float elapsed() const { return m_total; }
    int completedLoops() const { return m_completedLoops; }
    // Delay plus every pass; kInfinite for endless loops.
    float FullDuration() const;

    // Moves to `total` seconds after the tween's own start (its delay included), running the
    // callbacks passed on the way.
    void Goto(float total);
    void Advance(float delta) { Goto(m_total + delta); }
    // Jumps to the end: the last pass ends (an endless tween ends its current pass). Its callbacks
    // (and those of a sequence's tweens) run on the way unless `withCallbacks` is false.
    void Complete(bool withCallbacks = true);
    // Back to the state before its start: values at their start, nothing started.
    void Rewind();
    // Ends the tween's life: OnKill runs unless silent. Completes first when asked.
    void Kill(bool complete, bool silent = false);

    // Sequence children.
    struct Child {
        float start;
        std::shared_ptr<TweenCore> core;
    };
    void AddChild(float start, std::shared_ptr<TweenCore> child);
    float lastChildStart = 0;
    bool IsSequence() const { return !track; }

  private:
    void Start();
    // The look at position `position` (0..duration) of one pass.
    void Render(float position);
    void RenderChildren(float position);
    void RewindChildren(float from);
    // Callbacks are held back while a completion without callbacks runs (any depth).
    static void Run(const Callback& callback) {
        if (callback && s_muted == 0) callback();
    }
    void CompleteNow();
    static int s_muted;

    std::vector<Child> m_children;
    std::weak_ptr<Object> m_target;
    const Object* m_targetRaw = nullptr;
    const EngineObject* m_targetEngineObject = nullptr;
    bool m_hasTarget = false;
    float m_total = 0;
    int m_completedLoops = 0;
    bool m_started = false;
    bool m_complete = false;
};

}  // namespace engine
