/*
 * Keeps both sides of the parent and child link in step: whenever an element enters or leaves a
 * child list, its weak parent pointer changes with it.
 */
#include "engine/ui/RetainedElement.h"

#include <algorithm>

namespace engine {

void RetainedElement::AddToClassList(const std::string& className) {
    if (!ClassListContains(className)) m_classes.push_back(className);
}

void RetainedElement::RemoveFromClassList(const std::string& className) {
    std::erase(m_classes, className);
}

bool RetainedElement::ClassListContains(const std::string& className) const {
    return std::find(m_classes.begin(), m_classes.end(), className) != m_classes.end();
}

void RetainedElement::Add(const std::shared_ptr<RetainedElement>& child) {
    if (!child || child.get() == this) return;
    // An ancestor as child would close a ring of owning pointers that never frees itself.
    for (auto p = parent(); p; p = p->parent()) {
        if (p == child) return;
    }
    // Adding a present child again therefore moves it to the end.
    child->RemoveFromHierarchy();
    child->m_parent = weak_from_this();
    m_children.push_back(child);
}

void RetainedElement::Remove(const std::shared_ptr<RetainedElement>& child) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    child->m_parent.reset();
    m_children.erase(it);
}

void RetainedElement::RemoveFromHierarchy() {
    // shared_from_this() keeps this element alive while the parent drops its reference.
    if (auto p = parent()) p->Remove(shared_from_this());
    m_parent.reset();
}

}  // namespace engine
