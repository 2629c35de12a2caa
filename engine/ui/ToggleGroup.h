#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (see Toggle). Members join with Toggle::SetGroup; a
// destroyed member drops out by itself. Main thread only.
class ToggleGroup : public Behaviour {
  public:
    ToggleGroup() = default;

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }

    // The live members in the order they joined.
    std::vector<Toggle*> toggles() const;
    // Members that are on (none, or one).
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Turns every member off (the listeners of those that were on are told), when the group
    // allows switching off; otherwise nothing.
    void SetAllTogglesOff();

    // Called by Toggle.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` turned on: the other members turn off.
    void NotifyToggleOn(Toggle* toggle);

    bool m_AllowSwitchOff = false;

  private:
    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace engine
