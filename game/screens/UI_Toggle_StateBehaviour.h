#pragma once
#include <string>

#include "engine/ui/Animator.h"

namespace Game {

// On the states of a tab toggle's animation state machine: entering any state sets the bool
// "ToggleIsOn" to the toggle's state; "In" arms the first glow (isFirstLoop = isNeedFirstGlow),
// "Loop" shows it once, "Out" hides the glow. Nothing when the machine's object has no Toggle or
// no UI_Toggle. One behaviour serves every animator of its controller, so both are found on the
// animator's object at each entry.
class UI_Toggle_StateBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const std::string& stateName,
                      int layerIndex) override;
};

}  // namespace Game
