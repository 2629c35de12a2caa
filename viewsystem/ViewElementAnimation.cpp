/*
 * Resolves which rectangle an element's in and out tweens act on, and keeps one static table from
 * animated object ids to elements. PlayIn and PlayOut pick the rectangle at the moment of the call
 * and return a routine that the caller has to run. The table is filled in OnStateEnter, read
 * through Find and emptied only by Reset.
 */
#include "viewsystem/ViewElementAnimation.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

ViewElement* ViewElementAnimation::viewElement() {
    if (!m_viewElement) m_viewElement.Reset(GetComponent<ViewElement>());
    return m_viewElement.Get();
}

engine::RectTransform* ViewElementAnimation::targetObject() {
    if (auto* t = overrideTarget.Get()) return t;
    auto* e = viewElement();
    return e ? e->uiRect() : nullptr;
}

// An override that points at the element's own rectangle does not count, but without an element
// any override does.
bool ViewElementAnimation::IsOverrideTarget() {
    auto* t = overrideTarget.Get();
    if (!t) return false;
    auto* e = viewElement();
    return !e || e->uiRect() != t;
}

engine::Block ViewElementAnimation::PlayIn(std::function<void()> callback) {
    return inAnimation.Play(targetObject(), std::move(callback));
}

engine::Block ViewElementAnimation::PlayOut(std::function<void()> callback) {
    return outAnimation.Play(targetObject(), std::move(callback));
}

namespace {
std::map<int, engine::Handle<ViewElement>>& Table() {
    static std::map<int, engine::Handle<ViewElement>> table;
    return table;
}
}  // namespace

void ViewStateBehaviour::OnStateEnter(engine::Animator& animator, const std::string& stateName,
                                      int) {
    if (stateName != "Disable" || animator.IsInTransition(0)) return;
    auto* go = animator.gameObject();
    if (!go) return;
    auto& table = Table();
    // The first record for an object id stays until Reset, even if its handle holds no element.
    if (table.count(go->GetInstanceID())) return;
    table[go->GetInstanceID()] =
        engine::Handle<ViewElement>(go->GetComponentInParent<ViewElement>());
}

ViewElement* ViewStateBehaviour::Find(int objectInstanceId) {
    auto it = Table().find(objectInstanceId);
    return it == Table().end() ? nullptr : it->second.Get();
}

void ViewStateBehaviour::Reset() {
    Table().clear();
}

}  // namespace ViewSystem
