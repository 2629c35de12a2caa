#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTrack.h"

namespace engine {

class Object;

// The running tweens of one engine. The engine steps it once per frame, after Update and the
// frame's routines and before LateUpdate, with the frame's scaled delta (or the unscaled one
// for tweens set so). A tween starts playing when made; its first step is the next pass of the
// manager (the same frame when made in Update). Owned by the engine: a new engine starts with
// none. Main thread only.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current engine.
    static TweenManager& Current();

    // A value read through `get` when the tween starts and moved to `end` through `set`.
    template <class T>
    Tween To(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
        return Add(std::make_shared<TweenCore>(
            std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), duration));
    }
    // A value from `start` to `end`, reported to `set` on every step.
    template <class T>
    Tween Value(T start, T end, float duration, std::function<void(const T&)> set) {
        return Add(std::make_shared<TweenCore>(
            std::make_unique<ValueTrack<T>>(start, end, std::move(set)), duration));
    }
    Tween Value(float start, float end, float duration, std::function<void(float)> set) {
        return Value<float>(start, end, duration,
                            [set = std::move(set)](const float& v) { set(v); });
    }
    // A tween of any track (a punch, say) over `duration` seconds.
    Tween Track(std::unique_ptr<TweenTrack> track, float duration) {
        return Add(std::make_shared<TweenCore>(std::move(track), duration));
    }
    Sequence CreateSequence();

    // One frame: every playing tween advances by its delta; completed ones with auto-kill go.
    void Step(float scaledDelta, float unscaledDelta);

    // Every tween whose target is `target` (tweens placed in sequences excepted). Return how
    // many were found.
    int Kill(const Object* target, bool complete = false);
    // Without callbacks the tweens jump to their end silently (OnKill included).
    int Complete(const Object* target, bool withCallbacks = true);
    int KillById(const std::string& id, bool complete = false);
    int CompleteById(const std::string& id);
    void KillAll(bool complete = false);
    // Drops every tween without calling anything.
    void Clear();

    // Live tweens (not killed, not placed in a sequence), of `target` when given.
    int Count(const Object* target = nullptr) const;
    bool IsTweening(const Object* target) const { return Count(target) > 0; }

  private:
    Tween Add(std::shared_ptr<TweenCore> core);
    template <class Match>
    std::vector<std::shared_ptr<TweenCore>> Matching(Match match) const;
    void Prune();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    std::vector<std::shared_ptr<TweenCore>> m_added;  // made during a step, stepped from the next
    bool m_stepping = false;
};

}  // namespace engine
