#pragma once
#include <string>

#include "engine/ui/Animator.h"

namespace Game {

// On the states of a button's animation state machine: "Loop" shows the look's normal colours,
// "Highlighted", "Pressed", "Selected" and "Disabled" their own; nothing when the machine's object
// has no UI_BtnVisualControl (found at each entry: one behaviour serves every animator of its
// controller).
class UI_BtnVisualControl_StateBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const std::string& stateName,
                      int layerIndex) override;
};

}  // namespace Game
