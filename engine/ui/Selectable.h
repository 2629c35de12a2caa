#pragma once
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Selectable;
class ToggleGroup;

// How a control passes the selection on with the arrow keys or a pad.
struct Navigation {
    enum class Mode : int32_t {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Automatic = 3,
        Explicit = 4
    };

    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    // Neighbours of the Explicit mode.
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;

    // The toolkit's default: automatic, no explicit neighbours.
    static Navigation defaultNavigation() { return {}; }
    bool operator==(const Navigation& o) const {
        return mode == o.mode && wrapAround == o.wrapAround && selectOnUp == o.selectOnUp &&
               selectOnDown == o.selectOnDown && selectOnLeft == o.selectOnLeft &&
               selectOnRight == o.selectOnRight;
    }
};

// A control that can take the input focus.
class Selectable : public Behaviour {
  public:
    Selectable() = default;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    const Navigation& navigation() const { return m_Navigation; }
    void SetNavigation(const Navigation& n) { m_Navigation = n; }
    // Makes this control the event system's current selection.
    void Select();
    bool IsInteractable() const;

    bool m_interactable = true;
    Navigation m_Navigation;
};

// A push button.
class Button : public Selectable {
  public:
    Button() = default;

    UIEvent<>& onClick() { return m_OnClick; }
    // A click from the pointer or the submit key: runs the listeners when the button is active,
    // enabled and interactable; returns whether it did.
    bool Press();

    UIEvent<> m_OnClick;
};

// A two-state switch. In a toggle group at most one member is on: turning one on turns the
// others off (they tell their listeners first), and a click on the member that is on leaves it on
// unless the group allows switching off.
class Toggle : public Selectable {
  public:
    Toggle() = default;

    bool isOn() const { return m_isOn; }
    // Changes the state and tells the listeners when it changed.
    void SetIsOn(bool value);
    // What a click does: flips the state (see the group rule above); false when the toggle is not
    // interactable.
    bool Press();

    ToggleGroup* group() const;
    // Leaves its old group and joins `group` (nullptr: none). A member that is on turns the
    // group's other members off.
    void SetGroup(ToggleGroup* group);

    UIEvent<bool> onValueChanged;
    bool m_isOn = false;
    Handle<ToggleGroup> m_Group;
};

}  // namespace engine
