/*
 * Mirrors a toggle's state into an animator bool and two images, one shown while on and the other
 * while off.
 */
#include "game/screens/UI_SwitchToggle.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"

namespace Game {

void UI_SwitchToggle::Awake() {
    animator.Reset(GetComponent<engine::Animator>());
    toggle.Reset(GetComponent<engine::Toggle>());
    auto* t = toggle.Get();
    if (!t) return;
    engine::Handle<UI_SwitchToggle> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        if (auto* me = self.Get()) me->SetToggleIsOnAnimatorBool(on);
    });
    // The listener reports only changes, so the toggle's starting state is applied once here.
    // Without a toggle, Awake returned earlier and the look stays untouched.
    SetToggleIsOnAnimatorBool(t->isOn());
}

void UI_SwitchToggle::SetToggleIsOnAnimatorBool(bool isOn) {
    if (auto* a = animator.Get()) a->SetBool("ToggleIsOn", isOn);
    if (auto* on = imageOn.Get()) on->SetActive(isOn);
    if (auto* off = imageOff.Get()) off->SetActive(!isOn);
}

}  // namespace Game
