/*
 * Holds the state changes behind buttons and toggles: a press is checked against IsInteractable,
 * then runs the click listeners or flips the toggle. A toggle reports turning on to its group
 * before telling its own listeners.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled();
}

void Selectable::Select() {
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    m_OnClick.Invoke();
    return true;
}

void Toggle::SetIsOn(bool value) {
    if (m_isOn == value) return;
    m_isOn = value;
    if (value) {
        if (auto* g = m_Group.Get()) g->NotifyToggleOn(this);
    }
    onValueChanged.Invoke(value);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    auto* g = m_Group.Get();
    // The click counts as handled although nothing changes.
    if (m_isOn && g && !g->allowSwitchOff()) return true;
    SetIsOn(!m_isOn);
    return true;
}

ToggleGroup* Toggle::group() const {
    return m_Group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group must be left before the handle to it is overwritten.
    if (auto* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group.Reset(group);
    if (!group) return;
    group->RegisterToggle(this);
    if (m_isOn) group->NotifyToggleOn(this);
}

}  // namespace engine
