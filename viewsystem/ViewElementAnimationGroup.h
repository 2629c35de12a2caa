#pragma once
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "viewsystem/MicroRoutineRunner.h"
#include "viewsystem/UIAnimation.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

// Up to four tweens (move, rotate, scale, fade) played side by side on one rectangle. The
// group steps its tweens on its own runner, from inside the step of its play routine.
class ViewElementAnimationGroup {
  public:
    ViewElementAnimationGroup();
    ViewElementAnimationGroup(const ViewElementAnimationGroup& other);
    ViewElementAnimationGroup& operator=(const ViewElementAnimationGroup& other);

    // The play routine: starts the enabled tweens and steps them until none is left, then runs
    // the callback. Stopping this routine leaves unfinished tweens in the group's runner; they
    // go on when the group plays again.
    engine::Block Play(engine::RectTransform* target, std::function<void()> callback);
    // Sum of duration + delay of the enabled tweens (the element waits this, although the
    // tweens run side by side).
    float GetDuration() const;
    bool HasTweenAnimation() const {
        return moveToggle || rotateToggle || scaleToggle || fadeToggle;
    }
    const MicroRoutineRunner& runner() const { return *m_runner; }

    bool moveToggle = false;
    UIMoveAnimation moveAnimation;
    bool rotateToggle = false;
    UIRotateAnimation rotateAnimation;
    bool scaleToggle = false;
    UIScaleAnimation scaleAnimation;
    bool fadeToggle = false;
    UIFadeAnimation fadeAnimation;

  private:
    static engine::Block PlayRun(std::shared_ptr<MicroRoutineRunner> runner,
                                 std::function<void()> callback);
    std::shared_ptr<MicroRoutineRunner> m_runner;
};

}  // namespace ViewSystem
