#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineObject.h"

namespace engine {

class Scene;
class Transform;

// A scene object: name, own and in-hierarchy active flags, layer, tag, a transform and
// components, children in sibling order. Objects belong to a scene (owned by it) or are
// templates outside every scene (owned by the engine's template list).
class GameObject : public EngineObject {
  public:
    // Creates an object in the engine's active scene (or as a root of `scene`).
    static GameObject* Create(const std::string& name, Scene* scene = nullptr);
    // Creates a child of `parent`, in the parent's scene (or template).
    static GameObject* CreateChild(const std::string& name, GameObject* parent);

    GameObject();
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    bool IsTemplate() const { return m_isTemplate; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void SetTag(const std::string& tag) { m_tag = tag; }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }

    // A dormant object and everything below it are left out of the frame's per-frame callbacks
    // (fixed update, start, update, late update, GUI pass); the frame does not even visit them, so
    // dormant objects cost it nothing. In every other way a dormant object is like any other: it
    // stays active and enabled, is found by searches and gets its activation, destruction and
    // application events. Objects that wait for something another object watches use it.
    bool isDormant() const { return m_dormant; }
    void SetDormant(bool value);

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Re-parents; a null parent makes the object a root of its scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* root();
    // Finds a descendant by a "/"-separated path of names.
    GameObject* Find(const std::string& path) const;
    std::shared_ptr<GameObject> SharedFromThis();

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (instantiate, data-driven scenes).
    Component* AddComponentShared(std::shared_ptr<Component> component) {
        return Attach(std::move(component));
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents upwards.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Walks this object and its descendants depth first (pre-order) until `visit` returns false.
    // Inactive objects (and what is below them) are skipped unless includeInactive.
    bool VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    // The frame's walk: every component of this active, awake object and of its active, awake
    // descendants, depth first (this object's before its children's). The caller has checked that
    // the parents are active.
    template <class F>
    void VisitAwakeComponents(F&& visit) const {
        if (IsDestroyed() || !m_activeSelf || m_dormant) return;
        for (auto& c : m_components) {
            if (!c->IsDestroyed()) visit(c.get());
        }
        for (auto& child : m_children) child->VisitAwakeComponents(visit);
    }

  protected:
    void DestroyNow() override;

  private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Behaviour;
    Component* Attach(std::shared_ptr<Component> component);
    void RemoveComponent(Component* component);
    // In a loaded scene, outside a scene build: callbacks may run.
    bool IsLive() const;
    void SetSceneRecursive(Scene* scene, bool isTemplate);
    void NotifyActivated();
    void NotifyDeactivated();
    void DetachFromParentOrScene();

    Transform* m_transform = nullptr;
    std::vector<std::shared_ptr<Component>> m_components;
    std::vector<std::shared_ptr<GameObject>> m_children;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    bool m_isTemplate = false;
    bool m_activeSelf = true;
    bool m_dormant = false;
    uint64_t m_rootOrder = 0;  // the key among its scene's roots, while it is one
    int m_layer = 0;
    std::string m_tag = "Untagged";
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject ? m_gameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
