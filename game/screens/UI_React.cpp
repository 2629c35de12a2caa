/*
 * Turns pointer events into a scale change of `root`, with isPress as the link between them:
 * Release clears it, so leaving and then lifting the pointer releases once.
 */
#include "game/screens/UI_React.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Selectable.h"

namespace Game {

// An object without a Selectable counts as not interactable.
bool UI_React::Interactable() const {
    auto* selectable = GetComponent<engine::Selectable>();
    return selectable && selectable->interactable();
}

void UI_React::Press() {
    if (!Interactable()) return;
    isPress = true;
    if (reactStyle != ReactStyle::ScaleDown) return;
    if (auto* r = root.Get())
        r->SetLocalScale({scaleDownPressed, scaleDownPressed, scaleDownPressed});
}

void UI_React::Release() {
    if (!Interactable()) return;
    isPress = false;
    if (reactStyle != ReactStyle::ScaleDown) return;
    auto* r = root.Get();
    if (!r) return;
    // An earlier release may still be growing `root`; it is stopped, and the scale set back, so
    // that each release starts from scaleDownPressed.
    tween.Kill();
    r->SetLocalScale({scaleDownPressed, scaleDownPressed, scaleDownPressed});
    tween = engine::ScaleTo(*r, 1.0f, 0.2f);
}

void UI_React::OnPointerDown(engine::PointerEventData&) {
    Press();
}

void UI_React::OnPointerUp(engine::PointerEventData&) {
    if (isPress) Release();
}

void UI_React::OnPointerExit(engine::PointerEventData&) {
    if (isPress) Release();
}

}  // namespace Game
