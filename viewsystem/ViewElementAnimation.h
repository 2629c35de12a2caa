#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Animator.h"
#include "viewsystem/ViewElementAnimationGroup.h"

namespace engine {
class RectTransform;
}

namespace ViewSystem {

class ViewElement;

// The tweens of the ViewElementAnimation transition: an in group and an out group, played on
// the element's own rectangle or on an override target.
class ViewElementAnimation : public engine::Behaviour {
  public:
    ViewElementAnimation() = default;

    engine::Block PlayIn(std::function<void()> callback);
    engine::Block PlayOut(std::function<void()> callback);
    float GetInDuration() const { return inAnimation.GetDuration(); }
    float GetOutDuration() const { return outAnimation.GetDuration(); }

    // overrideTarget when set, else the element's rectangle.
    engine::RectTransform* targetObject();
    bool IsOverrideTarget();
    ViewElement* viewElement();

    engine::Handle<engine::RectTransform> overrideTarget;
    ViewElementAnimationGroup inAnimation;
    ViewElementAnimationGroup outAnimation;

  private:
    engine::Handle<ViewElement> m_viewElement;
};

// Sits on element animators: remembers, per animated object, the element that owns it when the
// animator enters its "Disable" state outside a transition.
class ViewStateBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const std::string& stateName,
                      int layerIndex) override;

    // The element recorded for an animated object (by instance id), or nullptr.
    static ViewElement* Find(int objectInstanceId);
    static void Reset();
};

}  // namespace ViewSystem
