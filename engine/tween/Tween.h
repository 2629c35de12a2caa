#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

class Object;

// A weak handle to a running tween or sequence. Once the tween is killed (by Kill, by its
// object's destruction, or by itself after completing with auto-kill on) the handle reads as
// inactive and every call on it does nothing. Copies name the same tween. Settings are meant to
// be made right after creation, before the first frame steps the tween. Main thread only.
class Tween {
  public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // Alive: not killed (a completed tween without auto-kill stays alive).
    bool IsActive() const;
    // Alive, not paused, not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }
    // Seconds since its start, delay included; Duration is one pass (without delay).
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;

    // Ends it where it is (or, with `complete`, at its end with its completion callbacks); its
    // OnKill runs either way.
    void Kill(bool complete = false);
    // Jumps to its end; OnComplete runs, then (with auto-kill) OnKill and the tween goes. Without
    // callbacks none of them runs (the tween still goes with auto-kill).
    void Complete(bool withCallbacks = true);
    // Back to its start values and playing from the beginning, delay included.
    void Restart();
    void Pause();
    void Play();
    // Moves to `seconds` after its start (delay included), running the callbacks passed.
    void Goto(float seconds);

    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // `count` passes; -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Stepped by the unscaled frame delta (ignores the time scale) when true.
    Tween& SetUpdate(bool unscaled);
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs from the end value to the current one; the end value is written at once.
    Tween& From();
    // Runs from `start` (written at once) to the end value; T must be the tween's value type.
    template <class T>
    Tween& From(const T& start) {
        auto core = m_core.lock();
        if (!core) return *this;
        if (auto* t = dynamic_cast<ValueTrack<T>*>(core->track.get()))
            t->SetStart(start);
        else
            Log::Warning("A tween was given a start value of another type; it keeps its own.");
        return *this;
    }
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);
    // OnStart runs when the delay has passed; OnUpdate after every step; OnStepComplete at the
    // end of every pass; OnComplete once at the end; OnKill when its life ends (killed, or
    // auto-killed after completing), never for a tween whose object was destroyed.
    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    Tween& OnStepComplete(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);

    std::shared_ptr<TweenCore> Core() const { return m_core.lock(); }
    bool operator==(const Tween& o) const { return Core() == o.Core(); }

  protected:
    std::weak_ptr<TweenCore> m_core;
};

}  // namespace engine
