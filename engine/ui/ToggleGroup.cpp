/*
 * Keeps handles to the member toggles in joining order, reads them through a filter that drops
 * dead ones, and switches the other members off when one reports that it is on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Selectable.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : m_toggles) {
        if (auto* t = h.Get()) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : toggles()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    if (!m_AllowSwitchOff) return;
    // The loop runs over a separate list, so a listener that joins or leaves the group meanwhile
    // cannot invalidate the iteration.
    for (auto* t : toggles()) t->SetIsOn(false);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Dead handles are purged even for a null toggle; a member registering again keeps its place.
    std::erase_if(m_toggles, [](const Handle<Toggle>& h) { return !h.Get(); });
    if (!toggle) return;
    if (std::none_of(m_toggles.begin(), m_toggles.end(),
                     [&](const Handle<Toggle>& h) { return h.Get() == toggle; }))
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_toggles,
                  [&](const Handle<Toggle>& h) { return !h.Get() || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (auto* t : toggles()) {
        if (t != toggle && t->isOn()) t->SetIsOn(false);
    }
}

}  // namespace engine
