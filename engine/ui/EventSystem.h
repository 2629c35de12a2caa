#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {

class GameObject;

// The UI's event dispatcher: keeps the current selection and runs its input module. The last
// enabled event system is the current one.
class EventSystem : public Behaviour {
  public:
    EventSystem() = default;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* selected) { m_selected.Reset(selected); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Handle<GameObject> m_selected;
};

// Base of the modules that turn device input into UI events; switched off by disabling it.
class BaseInputModule : public Behaviour {
  public:
    BaseInputModule() = default;
};

// The standard pointer, touch and key module.
class StandaloneInputModule : public BaseInputModule {
  public:
    StandaloneInputModule() = default;
};

}  // namespace engine
