#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class LayoutElement;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace Game {

// A tab toggle that widens and punches when selected: off it stands at scale 0.9 with the
// layout width normalWidth; on at scale 1 with selectedWidth, and its rectangle gets a scale
// punch of 0.1 over 1 s (4 half swings, elasticity 1), made once and restarted on later
// selections. Follows its toggle from its wake-up on. Main thread only.
class UI_ModeItemToggle : public engine::Behaviour {
  public:
    UI_ModeItemToggle() = default;

    void ToggleCahnged(bool isOn);

    void Awake() override;

    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Text> text;  // editor data; not used here
    engine::Handle<engine::RectTransform> rect;
    engine::Handle<engine::LayoutElement> layoutElement;
    float normalWidth = 300;
    float selectedWidth = 400;
    engine::Tween clickAnim;
};

}  // namespace Game
