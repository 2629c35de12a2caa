/*
 * Paints a button's shadow and gradient with the palette colours of one state. Each ChangeTo
 * method first asks Ready, then hands three colours to Apply, which writes only to the targets
 * that are set and whose colour differs. The current state is not stored, so a colour stays until
 * the next call.
 */
#include "game/screens/UI_BtnVisualControl.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "game/screens/UI_BtnVisualControlPalette.h"
#include "utility/components/palette/Gradient.h"

namespace Game {

namespace {

// Comparing the squared distance avoids a square root: 1e-10 stands for a distance of 0.00001. A
// single channel step of 1/255 gives about 0.000015 and so counts as different, while float
// rounding noise does not.
bool Differs(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

}  // namespace

void UI_BtnVisualControl::Start() {
    toggle.Reset(GetComponent<engine::Toggle>());
    button.Reset(GetComponent<engine::Button>());
}

// usePalette is tested first, so a button that opts out never logs the missing palette.
bool UI_BtnVisualControl::Ready() const {
    if (!usePalette) return false;
    if (!palette) {
        engine::Log::Warning(std::string(kNoPaletteWarning) + " (" +
                             (gameObject() ? gameObject()->GetName() : std::string("?")) + ")");
        return false;
    }
    return true;
}

void UI_BtnVisualControl::Apply(const engine::Color& shadow, const engine::Color& v1,
                                const engine::Color& v2) {
    if (auto* image = shadowImage.Get(); image && Differs(image->color(), shadow))
        image->SetColor(shadow);
    if (auto* effect = shadowEffect.Get(); effect && Differs(effect->effectColor(), shadow))
        effect->SetEffectColor(shadow);
    if (auto* gradient = mainGradientComponent.Get()) {
        if (Differs(gradient->Vertex1(), v1)) gradient->SetVertex1(v1);
        if (Differs(gradient->Vertex2(), v2)) gradient->SetVertex2(v2);
    }
}

// This returns a highlighted or pressed button to its normal colours until its next state change.
// A null palette is stored too, and then leads to the warning in Ready if usePalette is on.
void UI_BtnVisualControl::SetPalette(std::shared_ptr<UI_BtnVisualControlPalette> p) {
    palette = std::move(p);
    ChangeToNormalColor();
}

void UI_BtnVisualControl::ChangeToNormalColor() {
    if (!Ready()) return;
    Apply(palette->shadowNormalColor, palette->normalColorV1, palette->normalColorV2);
}

void UI_BtnVisualControl::ChangeToHighlightedColor() {
    if (!Ready()) return;
    Apply(palette->shadowHighlightedColor(), palette->highlightedColorV1(),
          palette->highlightedColorV2());
}

void UI_BtnVisualControl::ChangeToPressedColor() {
    if (!Ready()) return;
    Apply(palette->shadowPressedColor(), palette->pressedColorV1(), palette->pressedColorV2());
}

void UI_BtnVisualControl::ChangeToSelectedColor() {
    if (!Ready()) return;
    Apply(palette->shadowSelectedColor(), palette->selectedColorV1(), palette->selectedColorV2());
}

void UI_BtnVisualControl::ChangeToDisabledColor() {
    if (!Ready()) return;
    Apply(palette->shadowDisabledColor, palette->disabledColorV1, palette->disabledColorV2);
}

}  // namespace Game
