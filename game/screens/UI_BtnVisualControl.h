#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Vector.h"

namespace engine {
class Button;
class Image;
class Shadow;
class Toggle;
}  // namespace engine

namespace QuillbeamGames {
class Gradient;
}

namespace Game {

class UI_BtnVisualControlPalette;

// The palette look of a button or toggle: each state's shadow colour and two gradient colours
// (UI_BtnVisualControlPalette) go to the shadow image, the shadow effect and the gradient's two
// vertex colours, each written only when it differs (squared channel differences summing to
// 1e-10 or more), so an unchanged state marks nothing for rebuild. With usePalette off the calls
// do nothing; with it on and no palette each logs a warning naming the object. The states come
// from the button's animation state machine (UI_BtnVisualControl_StateBehaviour). Main thread
// only.
class UI_BtnVisualControl : public engine::Behaviour {
  public:
    static constexpr const char* kNoPaletteWarning =
        "這個按鈕好像有用調色盤，但並沒有設定調色盤參數喔！";

    UI_BtnVisualControl() = default;

    // Stores the palette and shows its normal colours.
    void SetPalette(std::shared_ptr<UI_BtnVisualControlPalette> palette);
    void ChangeToNormalColor();
    void ChangeToHighlightedColor();
    void ChangeToPressedColor();
    void ChangeToSelectedColor();
    void ChangeToDisabledColor();

    void Start() override;

    bool usePalette = true;
    std::shared_ptr<UI_BtnVisualControlPalette> palette;
    engine::Handle<QuillbeamGames::Gradient> mainGradientComponent;
    engine::Handle<engine::Image> shadowImage;
    engine::Handle<engine::Shadow> shadowEffect;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Button> button;

  private:
    // Whether a state may be applied (logs the missing palette).
    bool Ready() const;
    void Apply(const engine::Color& shadow, const engine::Color& v1, const engine::Color& v2);
};

}  // namespace Game
