/*
 * Answers an animator's state entries by copying the toggle's value into its bool and driving the
 * glow of the UI_Toggle beside it.
 */
#include "game/screens/UI_Toggle_StateBehaviour.h"

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_Toggle.h"

namespace Game {

void UI_Toggle_StateBehaviour::OnStateEnter(engine::Animator& animator,
                                            const std::string& stateName, int) {
    auto* go = animator.gameObject();
    auto* toggle = go ? go->GetComponent<engine::Toggle>() : nullptr;
    auto* uiToggle = go ? go->GetComponent<UI_Toggle>() : nullptr;
    if (!toggle || !uiToggle) return;
    animator.SetBool("ToggleIsOn", toggle->isOn());
    if (stateName == "In") {
        // With isNeedFirstGlow true, the next "Loop" lights the glow and clears the flag; with it
        // false, "Loop" changes nothing.
        uiToggle->isFirstLoop = uiToggle->isNeedFirstGlow;
    } else if (stateName == "Loop") {
        if (uiToggle->isFirstLoop) {
            uiToggle->SetGlowTipObjs(true);
            uiToggle->isFirstLoop = false;
        }
    } else if (stateName == "Out") {
        uiToggle->SetGlowTipObjs(false);
    }
}

}  // namespace Game
