/*
 * Keeps the object tree and decides when components hear about activation, deactivation and
 * destruction. Parents hold children by shared pointer and children point back with raw pointers;
 * roots are handed to their scene. SetActive, SetParent and Attach change the links or flags first
 * and run callbacks afterwards, so a callback sees the new state. Callbacks may change the tree
 * again, so the notifying walks run over copies of the lists.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

// The transform goes into the list directly, since Attach refuses one; it is therefore the first
// component.
GameObject::GameObject() {
    auto t = std::make_shared<Transform>();
    t->m_gameObject = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

// Components are shared and may outlive the object; with the pointer cleared, their GetComponent
// calls return null instead of reaching a dead object.
GameObject::~GameObject() {
    for (auto& c : m_components) c->m_gameObject = nullptr;
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    Engine& engine = Engine::Current();
    if (!scene) scene = engine.GetActiveScene();
    if (!scene) scene = engine.CreateScene("Untitled");
    auto go = std::make_shared<GameObject>();
    go->SetName(name);
    GameObject* raw = go.get();
    go->m_scene = scene;
    scene->AddRoot(std::move(go));
    if (raw->IsLive()) raw->NotifyActivated();
    return raw;
}

GameObject* GameObject::CreateChild(const std::string& name, GameObject* parent) {
    if (!parent) return Create(name);
    auto go = std::make_shared<GameObject>();
    go->SetName(name);
    GameObject* raw = go.get();
    go->m_parent = parent;
    go->m_scene = parent->m_scene;
    go->m_isTemplate = parent->m_isTemplate;
    parent->m_children.push_back(std::move(go));
    Engine::NoteHierarchyChange();
    if (raw->IsLive() && raw->activeInHierarchy()) raw->NotifyActivated();
    return raw;
}

std::shared_ptr<GameObject> GameObject::SharedFromThis() {
    return std::static_pointer_cast<GameObject>(shared_from_this());
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (!o->m_activeSelf) return false;
    }
    return true;
}

bool GameObject::IsLive() const {
    return m_scene && !m_isTemplate && m_scene->isLoaded() && !m_scene->IsBuilding() &&
           !IsDestroyed();
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    // Compared through the hierarchy: switching a child under an inactive parent changes only its
    // flag and runs no callbacks.
    bool before = activeInHierarchy();
    m_activeSelf = value;
    Engine::NoteHierarchyChange();
    bool after = activeInHierarchy();
    if (before == after || !IsLive()) return;
    if (after) {
        NotifyActivated();
    } else {
        NotifyDeactivated();
    }
}

void GameObject::NotifyActivated() {
    // Parents before children; a snapshot, since callbacks may add components or children.
    auto components = m_components;
    for (auto& c : components) {
        // Checked again for each component, as an earlier callback may have switched the object
        // off or destroyed a later component.
        if (!c->IsDestroyed() && activeInHierarchy()) c->OnObjectActivated();
    }
    auto children = m_children;
    for (auto& child : children) {
        // A child that is itself switched off keeps its subtree silent, and one moved away by a
        // callback is no longer this object's to notify.
        if (child->m_activeSelf && child->m_parent == this && activeInHierarchy())
            child->NotifyActivated();
    }
}

void GameObject::NotifyDeactivated() {
    auto components = m_components;
    for (auto& c : components) {
        if (!c->IsDestroyed()) c->OnObjectDeactivated();
    }
    auto children = m_children;
    for (auto& child : children) {
        if (child->m_activeSelf && child->m_parent == this) child->NotifyDeactivated();
    }
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        throw std::logic_error("an object has exactly one transform");
    }
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    Engine::NoteHierarchyChange();
    // On a live, active object this runs before AddComponent returns, so setup done through the
    // returned pointer comes after it.
    if (IsLive() && activeInHierarchy()) raw->OnObjectActivated();
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it =
        std::find_if(m_components.begin(), m_components.end(),
                     [&](const std::shared_ptr<Component>& c) { return c.get() == component; });
    if (it == m_components.end()) return;
    m_components.erase(it);
    Engine::NoteHierarchyChange();
}

int GameObject::GetSiblingIndex() const {
    if (!m_parent) return m_scene ? m_scene->RootIndex(this) : 0;
    const auto& list = m_parent->m_children;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!m_parent) {
        if (m_scene) m_scene->MoveRoot(this, index);
        return;
    }
    auto& list = m_parent->m_children;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    // Holds the object while the list lets go of it. The index counts places after removal: moving
    // A in [A, B, C] to 2 leaves [B, C], then gives [B, C, A]. Out-of-range values go to the
    // nearest end.
    auto self = *it;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    Engine::NoteHierarchyChange();
}

void GameObject::SetDormant(bool value) {
    if (m_dormant == value) return;
    m_dormant = value;
    Engine::NoteHierarchyChange();
    if (!m_parent && m_scene) m_scene->RootDormancyChanged(this);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

// Drops the owning reference held by the parent or scene, so callers hold a shared pointer across
// the call.
void GameObject::DetachFromParentOrScene() {
    if (m_parent) {
        auto& list = m_parent->m_children;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& c) { return c.get() == this; }),
                   list.end());
        m_parent = nullptr;
        Engine::NoteHierarchyChange();
    } else if (m_scene) {
        m_scene->RemoveRoot(this);
    }
}

void GameObject::SetSceneRecursive(Scene* scene, bool isTemplate) {
    m_scene = scene;
    m_isTemplate = isTemplate;
    for (auto& c : m_children) c->SetSceneRecursive(scene, isTemplate);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent) {
        if (p == this) throw std::logic_error("cannot parent an object under its own descendant");
    }
    // World placement and liveness must be read before the links change; afterwards they would
    // describe the new place in the tree.
    Transform::WorldPlacement placement = m_transform->CaptureWorld();
    bool wasActive = activeInHierarchy();
    bool wasLive = IsLive();
    auto self = SharedFromThis();
    DetachFromParentOrScene();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(self);
        Engine::NoteHierarchyChange();
        SetSceneRecursive(parent->m_scene, parent->m_isTemplate);
    } else {
        Scene* scene = m_scene ? m_scene : Engine::Current().GetActiveScene();
        SetSceneRecursive(scene, m_isTemplate);
        if (scene) scene->AddRoot(self);
    }
    if (worldPositionStays) m_transform->RestoreWorld(placement);
    bool isActive = activeInHierarchy();
    bool isLive = IsLive();
    // Callbacks run only if the move changes whether the object is both live and active: going
    // from an active parent to an inactive one deactivates, going between two active ones in a
    // loaded scene runs nothing.
    if (wasLive && wasActive && !(isLive && isActive)) NotifyDeactivated();
    if (isLive && isActive && !(wasLive && wasActive)) NotifyActivated();
}

// Takes one name per level and follows only the first undestroyed child that matches, without
// going back: with two children "a", the path "a/b" looks for b in the first alone. Inactive
// children match too, and an empty path looks for a child with an empty name.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : current->m_children) {
            if (c->GetName() == part && !c->IsDestroyed()) {
                next = c.get();
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

// False means `visit` asked to stop, and it ends the whole walk; a skipped subtree returns true so
// that its siblings are still visited.
bool GameObject::VisitTree(bool includeInactive,
                           const std::function<bool(const GameObject&)>& visit) const {
    if (IsDestroyed()) return true;
    if (!includeInactive && !activeInHierarchy()) return true;
    if (!visit(*this)) return false;
    for (auto& c : m_children) {
        if (!c->VisitTree(includeInactive, visit)) return false;
    }
    return true;
}

void GameObject::DestroyNow() {
    if (IsDestroyed()) return;
    // Keeps this object alive to the end of the call, as DetachFromParentOrScene releases the
    // owner's reference.
    auto keep = SharedFromThis();
    if (IsLive() && activeInHierarchy()) NotifyDeactivated();
    // Children first, so that a component's OnDestroy still sees its parent.
    auto children = m_children;
    // Each child removes itself from m_children as it goes, hence the loop over a copy.
    for (auto& c : children) c->DestroyNow();
    auto components = m_components;
    for (auto& c : components) {
        c->OnObjectDestroyed();
        c->MarkDestroyed();
    }
    MarkDestroyed();
    DetachFromParentOrScene();
}

}  // namespace engine
