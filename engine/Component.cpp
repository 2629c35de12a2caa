/*
 * Forwards a component's name and transform to its object, and takes a component apart in a fixed
 * order: deactivation, destruction callback, mark, removal.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return m_gameObject ? m_gameObject->transform() : nullptr;
}

const std::string& Component::GetName() const {
    // Static because a reference is returned, which must outlive the call when there is no object.
    static const std::string empty;
    return m_gameObject ? m_gameObject->GetName() : empty;
}

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    if (m_gameObject && reinterpret_cast<const void*>(this) ==
                            reinterpret_cast<const void*>(m_gameObject->transform())) {
        return;  // a transform goes only with its object
    }
    if (m_gameObject && m_gameObject->IsLive() && m_gameObject->activeInHierarchy())
        OnObjectDeactivated();
    OnObjectDestroyed();
    MarkDestroyed();
    // Comes last: the object owns its components, so this one may be freed here.
    if (m_gameObject) m_gameObject->RemoveComponent(this);
}

}  // namespace engine
