/*
 * Starts the enabled tweens on a runner owned by the group and returns a routine that steps this
 * runner until it is empty. The tweens advance only while somebody steps that routine. Copy and
 * assignment take over the settings but give the group a fresh runner, so running tweens are never
 * carried across.
 */
#include "viewsystem/ViewElementAnimationGroup.h"

#include "engine/Log.h"

namespace ViewSystem {

namespace {
std::shared_ptr<MicroRoutineRunner> NewRunner() {
    return std::make_shared<MicroRoutineRunner>(
        [](std::exception_ptr e) { engine::Log::Exception(e); });
}
}  // namespace

ViewElementAnimationGroup::ViewElementAnimationGroup() : m_runner(NewRunner()) {}

ViewElementAnimationGroup::ViewElementAnimationGroup(const ViewElementAnimationGroup& other)
    : moveToggle(other.moveToggle),
      moveAnimation(other.moveAnimation),
      rotateToggle(other.rotateToggle),
      rotateAnimation(other.rotateAnimation),
      scaleToggle(other.scaleToggle),
      scaleAnimation(other.scaleAnimation),
      fadeToggle(other.fadeToggle),
      fadeAnimation(),
      m_runner(NewRunner()) {
    // The fade's cached canvas group belongs to the original's target.
    static_cast<UIAnimation&>(fadeAnimation) = other.fadeAnimation;
    // The base assignment covers only the UIAnimation part, so the fade's own values are copied by
    // hand. A setting added to the fade animation needs a line here, or copies silently lose it.
    fadeAnimation.startValue = other.fadeAnimation.startValue;
    fadeAnimation.endValue = other.fadeAnimation.endValue;
}

ViewElementAnimationGroup& ViewElementAnimationGroup::operator=(
    const ViewElementAnimationGroup& other) {
    if (this != &other) {
        // The detour through a copy leaves the source's cached canvas group behind; assigning the
        // fade straight from the source would bring it along.
        ViewElementAnimationGroup copy(other);
        moveToggle = copy.moveToggle;
        moveAnimation = copy.moveAnimation;
        rotateToggle = copy.rotateToggle;
        rotateAnimation = copy.rotateAnimation;
        scaleToggle = copy.scaleToggle;
        scaleAnimation = copy.scaleAnimation;
        fadeToggle = copy.fadeToggle;
        fadeAnimation = copy.fadeAnimation;
        // The old runner is replaced rather than emptied. A play routine still in progress shares
        // ownership of it and goes on stepping the old tweens.
        m_runner = NewRunner();
    }
    return *this;
}

// For example, a move of 0.3 s with 0.1 s delay and a fade of 0.2 s give 0.6 s, although the last
// tween ends after 0.4 s.
float ViewElementAnimationGroup::GetDuration() const {
    float d = 0.0f;
    if (moveToggle) d += moveAnimation.duration + moveAnimation.delay;
    if (rotateToggle) d += rotateAnimation.duration + rotateAnimation.delay;
    if (scaleToggle) d += scaleAnimation.duration + scaleAnimation.delay;
    if (fadeToggle) d += fadeAnimation.duration + fadeAnimation.delay;
    return d;
}

engine::Block ViewElementAnimationGroup::Play(engine::RectTransform* target,
                                              std::function<void()> callback) {
    // The tweens start in the routine's first step.
    struct Starter {
        ViewElementAnimationGroup* group;
        engine::RectTransform* target;
        void operator()() const {
            if (group->moveToggle) group->m_runner->AddRoutine(group->moveAnimation.Play(target));
            if (group->rotateToggle)
                group->m_runner->AddRoutine(group->rotateAnimation.Play(target));
            if (group->scaleToggle) group->m_runner->AddRoutine(group->scaleAnimation.Play(target));
            if (group->fadeToggle) group->m_runner->AddRoutine(group->fadeAnimation.Play(target));
        }
    };
    // Reading start and end values happens when the tweens start, which is in the first step;
    // that step runs inside the call that adds the returned routine, so reading them now is the
    // same moment.
    Starter{this, target}();
    return PlayRun(m_runner, std::move(callback));
}

engine::Block ViewElementAnimationGroup::PlayRun(std::shared_ptr<MicroRoutineRunner> runner,
                                                 std::function<void()> callback) {
    // One pass of the tweens per yield, so they keep the pace of whoever steps this routine. With
    // an empty runner there is no yield at all and the callback runs in the first step.
    while (!runner->IsEmpty()) {
        runner->Step();
        co_yield nullptr;
    }
    if (callback) callback();
}

}  // namespace ViewSystem
