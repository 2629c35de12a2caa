#pragma once
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Toggle;
}  // namespace engine

namespace Game {

// An on / off switch look beside a toggle and its animation state machine: the machine's bool
// "ToggleIsOn", `imageOn` and `imageOff` follow the toggle from its wake-up on.
class UI_SwitchToggle : public engine::Behaviour {
  public:
    UI_SwitchToggle() = default;

    void SetToggleIsOnAnimatorBool(bool isOn);

    void Awake() override;

    engine::Handle<engine::GameObject> imageOn;
    engine::Handle<engine::GameObject> imageOff;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Animator> animator;
};

}  // namespace Game
