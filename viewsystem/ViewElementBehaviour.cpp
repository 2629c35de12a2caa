/*
 * Ties a component to its element: an element on the same object is only remembered, while one
 * found from the parent upwards also gets a registration. Without either, the handle stays null
 * and OnDestroy has nothing to undo.
 */
#include "viewsystem/ViewElementBehaviour.h"

#include "engine/GameObject.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

void ViewElementBehaviour::AttachToElement() {
    auto* go = gameObject();
    if (!go) return;
    if (auto* own = go->GetComponent<ViewElement>()) {
        // The element's set-up collects components of its own object.
        m_viewElement.Reset(own);
        return;
    }
    auto* above = go->parent() ? go->parent()->GetComponentInParent<ViewElement>() : nullptr;
    m_viewElement.Reset(above);
    if (above) above->RegisterLifeCycleObject(this);
}

ViewElement* ViewElementBehaviour::viewElement() const {
    return m_viewElement.Get();
}

void ViewElementBehaviour::OnDestroy() {
    if (auto* e = m_viewElement.Get()) e->UnRegisterLifeCycleObject(this);
}

}  // namespace ViewSystem
