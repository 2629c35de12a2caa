/*
 * Keeps an animator bool and a set of glow objects in step with a toggle. Start caches the
 * components, subscribes to value changes and gathers the toggles under the same parent; each
 * change then runs through SetToggleIsOnAnimatorBool.
 */
#include "game/screens/UI_Toggle.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"

namespace Game {

void UI_Toggle::Start() {
    toggle.Reset(GetComponent<engine::Toggle>());
    animator.Reset(GetComponent<engine::Animator>());
    // A nonzero m_listener means already subscribed, so a repeated Start adds no second listener.
    if (auto* t = toggle.Get(); t && m_listener == 0) {
        engine::Handle<UI_Toggle> self(this);
        m_listener = t->onValueChanged.AddListener([self](bool on) {
            if (auto* me = self.Get()) me->SetToggleIsOnAnimatorBool(on);
        });
    }
    otherUIToggles.clear();
    // The toggle's siblings (and itself) under its parent; a toggle without a parent has only
    // itself.
    auto* go = gameObject();
    const engine::GameObject* root = go && go->parent() ? go->parent() : go;
    if (root) {
        for (auto* other : root->GetComponentsInChildren<UI_Toggle>(true))
            otherUIToggles.emplace_back(other);
    }
    SetGlowTipObjs(false);
}

void UI_Toggle::SetToggleIsOnAnimatorBool(bool isOn) {
    // Without UseAnimatorIsOn the glow is left alone too, not just the bool.
    if (!UseAnimatorIsOn) return;
    if (auto* a = animator.Get()) a->SetBool("ToggleIsOn", isOn);
    SetGlowTipObjs(isOn);
    // While isFirstLoop holds, the siblings keep their glow.
    if (!isFirstLoop) SetGroupOtherGlowTipObjs(false);
}

void UI_Toggle::SetGlowTipObjs(bool on) {
    for (auto& glow : GlowTipObjs) {
        if (auto* g = glow.Get()) g->SetActive(on);
    }
}

void UI_Toggle::SetGroupOtherGlowTipObjs(bool on) {
    for (auto& other : otherUIToggles) {
        if (auto* o = other.Get(); o && o != this) o->SetGlowTipObjs(on);
    }
}

void UI_Toggle::OnDisable() {
    SetToggleIsOnAnimatorBool(false);
    if (auto* t = toggle.Get()) t->SetIsOn(false);
}

}  // namespace Game
