/*
 * Derives one selection state from the pointer and selection flags and the control's
 * interactability, and pushes the matching palette colours to the targets. The event handlers just
 * set or clear flags; Update polls the state and the palette's instance id and recolours when
 * either has changed. SetPalette and OnEnable recolour at once without touching those remembered
 * values, so Update may apply the same colours again, which ChangeColor filters out by comparing
 * first.
 */
#include "utility/components/palette/PaletteControl.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "utility/components/palette/Gradient.h"

namespace QuillbeamGames {

void PaletteControl::SetPalette(std::shared_ptr<SelectablePalette> newPalette) {
    palette = std::move(newPalette);
    OnSelectionStateChagne(currentSelectionState());
}

PaletteControl::SelectionState PaletteControl::currentSelectionState() const {
    auto* s = selectable.Get();
    // Interactability is read afresh on each call, so Update notices a change of it although none
    // of the handlers here reports one.
    if (s && !s->IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void PaletteControl::OnSelectionStateChagne(SelectionState state) {
    if (!palette) return;
    SelectablePalette::PaletteSet set;
    switch (state) {
        case SelectionState::Highlighted:
            set = palette->GetHighlightedColor();
            break;
        case SelectionState::Pressed:
            set = palette->GetPressedColor();
            break;
        case SelectionState::Selected:
            set = palette->GetSelectedColor();
            break;
        case SelectionState::Disabled:
            set = palette->GetDisabledColor();
            break;
        default:
            set = palette->GetNormalColor();
            break;
    }
    palette->ChangeColor(set, shadowImage.Get(), shadowComponent.Get(), gradient.Get());
}

void PaletteControl::InstantClearState() {
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
}

void PaletteControl::OnPointerDown(engine::PointerEventData&) {
    isPointerDown = true;
}
void PaletteControl::OnPointerUp(engine::PointerEventData&) {
    isPointerDown = false;
}
void PaletteControl::OnPointerEnter(engine::PointerEventData&) {
    isPointerInside = true;
}
void PaletteControl::OnPointerExit(engine::PointerEventData&) {
    isPointerInside = false;
}
void PaletteControl::OnSelect() {
    hasSelection = true;
}
void PaletteControl::OnDeselect() {
    hasSelection = false;
}

void PaletteControl::Awake() {
    if (!selectable) selectable.Reset(GetComponent<engine::Selectable>());
}

void PaletteControl::Update() {
    SelectionState state = currentSelectionState();
    if (state != lastSelectionState) {
        lastSelectionState = state;
        OnSelectionStateChagne(state);
    }
    // Zero stands for no palette. Watching the id also catches code that assigns the public
    // palette field directly; removing the palette records 0 and leaves the last colours in place.
    int id = palette ? palette->GetInstanceID() : 0;
    if (id != lastPaletteInstanceId) {
        lastPaletteInstanceId = id;
        OnSelectionStateChagne(currentSelectionState());
    }
}

void PaletteControl::OnEnable() {
    isPointerDown = false;
    OnSelectionStateChagne(currentSelectionState());
}

void PaletteControl::OnDisable() {
    // lastSelectionState is kept: after disabling while Pressed, the first Update that finds
    // Normal sees a difference and applies it.
    InstantClearState();
}

}  // namespace QuillbeamGames
