/*
 * Gathers the elements below a group's object and passes shows, leaves and duration queries on to
 * them. SetupChild has to run first, since everything else works on the list it builds. The list
 * holds handles, so destroyed children are skipped when it is read and dropped before a show or
 * leave.
 */
#include "viewsystem/ViewElementGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "viewsystem/ViewElement.h"

namespace ViewSystem {

void ViewElementGroup::SetupChild() {
    auto* go = gameObject();
    if (!go) return;
    m_viewElement.Reset(GetComponent<ViewElement>());
    std::vector<ViewElementGroup*> nested;
    for (auto* g : go->GetComponentsInChildren<ViewElementGroup>(false)) {
        if (g != this) nested.push_back(g);
    }
    // Deepest first: a group's own SetupChild sets up what is below it, so walking from the
    // end of the depth-first list sets up deeper groups before the ones holding them.
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) (*it)->SetupChild();

    // Starting from an empty list lets SetupChild run repeatedly, which happens when nested groups
    // wake as well as being set up from above.
    childViewElements.clear();
    ViewElement* own = m_viewElement.Get();
    for (auto* e : go->GetComponentsInChildren<ViewElement>(false)) {
        if (e != own) childViewElements.emplace_back(e);
    }
    // The scan above finds elements at every depth, so those claimed by nested groups are taken
    // out. If A carries a group that holds B, the scan yields A and B, and removing B leaves A
    // here.
    for (auto* g : nested) {
        for (auto* child : g->GetChildElement()) {
            std::erase_if(childViewElements, [child](const auto& h) { return h.Get() == child; });
        }
    }
}

ViewElement* ViewElementGroup::viewElement() const {
    return m_viewElement.Get();
}

void ViewElementGroup::DropDestroyed() {
    std::erase_if(childViewElements, [](const auto& h) { return !h; });
}

std::vector<ViewElement*> ViewElementGroup::GetChildElement() const {
    std::vector<ViewElement*> out;
    for (auto& h : childViewElements) {
        if (auto* e = h.Get()) out.push_back(e);
    }
    return out;
}

void ViewElementGroup::OnShowChild() {
    DropDestroyed();
    for (auto* e : GetChildElement()) e->OnShow(false);
}

void ViewElementGroup::OnLeaveChild(bool ignoreTransition) {
    DropDestroyed();
    for (auto* e : GetChildElement()) e->OnLeave(false, ignoreTransition);
}

// The longest child decides, because children start together: 0.2 s and 0.5 s give 0.5 s. No
// children give 0.
float ViewElementGroup::GetInDuration() const {
    float d = 0.0f;
    for (auto* e : GetChildElement()) d = std::max(d, e->GetInDuration());
    return d;
}

float ViewElementGroup::GetOutDuration() const {
    float d = 0.0f;
    for (auto* e : GetChildElement()) d = std::max(d, e->GetOutDuration());
    return d;
}

}  // namespace ViewSystem
