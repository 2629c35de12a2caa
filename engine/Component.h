#pragma once
#include <memory>
#include <vector>

#include "engine/EngineObject.h"

namespace engine {

class Behaviour;

class GameObject;
class Transform;

// A part attached to a scene object. Owned by its object; code keeps Handle<T> to it.
// Not copyable: Engine::Instantiate copies a component field by field through the type registry,
// so a copy constructor would be a second, unused way of copying that drifts from the first.
class Component : public EngineObject {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& GetName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // This component as the behaviour it is, or nullptr: the frame loop asks every component
    // every frame, where a dynamic_cast would cost more than the call.
    virtual Behaviour* AsBehaviour() { return nullptr; }

  protected:
    friend class GameObject;
    friend class Engine;
    void DestroyNow() override;
    // Called by the object's activation machinery; Behaviour turns these into callbacks.
    virtual void OnObjectActivated() {}
    virtual void OnObjectDeactivated() {}
    virtual void OnObjectDestroyed() {}

  private:
    GameObject* m_gameObject = nullptr;
};

}  // namespace engine

// The templates above are defined with GameObject; including it here makes them usable wherever a
// component is.
#include "engine/GameObject.h"
