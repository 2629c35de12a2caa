#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Toggle;
}  // namespace engine

namespace Game {

// The glow look of a tab toggle, beside the toggle and its animation state machine: the
// machine's bool "ToggleIsOn" and the glow objects follow the toggle, and once the first In / Loop
// run is over a toggle turning on switches the glow of its siblings off. The states' behaviour
// (UI_Toggle_StateBehaviour) runs the first glow. Main thread only.
class UI_Toggle : public engine::Behaviour {
  public:
    UI_Toggle() = default;

    void SetToggleIsOnAnimatorBool(bool isOn);
    void SetGlowTipObjs(bool on);
    // The glow of every other UI_Toggle of otherUIToggles.
    void SetGroupOtherGlowTipObjs(bool on);

    void Start() override;
    void OnDisable() override;

    std::vector<engine::Handle<UI_Toggle>> otherUIToggles;
    bool isFirstLoop = true;
    bool isNeedFirstGlow = false;
    std::vector<engine::Handle<engine::GameObject>> GlowTipObjs;
    bool UseAnimatorIsOn = true;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Animator> animator;

  private:
    int m_listener = 0;
};

}  // namespace Game
