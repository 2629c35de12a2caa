/*
 * Turns the name of an entered animator state into the matching colour call on the
 * UI_BtnVisualControl beside the animator.
 */
#include "game/screens/UI_BtnVisualControl_StateBehaviour.h"

#include "engine/GameObject.h"
#include "game/screens/UI_BtnVisualControl.h"

namespace Game {

void UI_BtnVisualControl_StateBehaviour::OnStateEnter(engine::Animator& animator,
                                                      const std::string& stateName, int) {
    auto* go = animator.gameObject();
    auto* look = go ? go->GetComponent<UI_BtnVisualControl>() : nullptr;
    if (!look) return;
    // Names are matched exactly, including case. A state with another name leaves the colours of
    // the previous state in place.
    if (stateName == "Loop")
        look->ChangeToNormalColor();
    else if (stateName == "Highlighted")
        look->ChangeToHighlightedColor();
    else if (stateName == "Pressed")
        look->ChangeToPressedColor();
    else if (stateName == "Selected")
        look->ChangeToSelectedColor();
    else if (stateName == "Disabled")
        look->ChangeToDisabledColor();
}

}  // namespace Game
