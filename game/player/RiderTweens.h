#pragma once
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "utility/utilitys/EaseStyle.h"

namespace Game {

// The rider's running tweens: each moves a value from 0 to 1 of its way over its duration after
// its delay, eased, and may run an action when it completes. Tweens are grouped by the object
// they animate so that a group can be completed or killed at once. Stepped by the rider's frame
// update with the frame delta. Main thread only.
class RiderTweens {
  public:
    using Apply = std::function<void(float eased)>;

    void Add(const engine::Object* owner, float delay, float duration,
             QuillbeamGames::EaseStyle ease, Apply apply,
             std::function<void()> onComplete = nullptr);
    // Every tween of `owner` jumps to its end; with `withActions` its completion action runs.
    void Complete(const engine::Object* owner, bool withActions = true);
    // Every tween of `owner` stops where it is, without its action.
    void Kill(const engine::Object* owner);
    void Step(float delta);
    int Count(const engine::Object* owner) const;
    bool Empty() const { return m_tweens.empty(); }

  private:
    struct Tween {
        const engine::Object* owner;
        float delay;
        float duration;
        float elapsed;
        QuillbeamGames::EaseStyle ease;
        Apply apply;
        std::function<void()> onComplete;
        bool done;
    };
    std::vector<Tween> m_tweens;
};

}  // namespace Game
