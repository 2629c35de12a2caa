#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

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
    onValueChanged.Invoke(value);
}

}  // namespace engine
