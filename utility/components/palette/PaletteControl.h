#pragma once
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "utility/components/palette/SelectablePalette.h"

namespace engine {
class Image;
class Selectable;
class Shadow;
}  // namespace engine

namespace QuillbeamGames {

class Gradient;

// Colours a control (a button) from a palette by its selection state: the gradient takes the
// state's two colours, the shadow image and the shadow effect its shadow colour. It follows the
// control's state at most one frame late, and recolours when its palette is swapped.
class PaletteControl : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler {
  public:
    enum class SelectionState : int32_t {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4
    };

    PaletteControl() = default;

    // Stores the palette and applies the current state at once.
    void SetPalette(std::shared_ptr<SelectablePalette> newPalette);
    // Disabled when the control is not interactable; else Pressed, Selected, Highlighted by the
    // pointer and selection flags, in that order; else Normal. Without a control nothing is
    // disabled.
    SelectionState currentSelectionState() const;
    // Applies the colours of a state (an unknown value applies the normal colours). Without a
    // palette nothing changes.
    void OnSelectionStateChagne(SelectionState state);
    void ApplyToNormal() { OnSelectionStateChagne(SelectionState::Normal); }
    void ApplyToHighlighted() { OnSelectionStateChagne(SelectionState::Highlighted); }
    void ApplyToPressed() { OnSelectionStateChagne(SelectionState::Pressed); }
    void ApplyToSelected() { OnSelectionStateChagne(SelectionState::Selected); }
    void ApplyToDisabled() { OnSelectionStateChagne(SelectionState::Disabled); }
    // Clears the pointer and selection flags without applying anything.
    void InstantClearState();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Targets; each may be absent.
    engine::Handle<Gradient> gradient;
    engine::Handle<engine::Image> shadowImage;
    engine::Handle<engine::Shadow> shadowComponent;
    std::shared_ptr<SelectablePalette> palette;
    int lastPaletteInstanceId = 0;
    // Taken from the own object when the component wakes, unless set in the editor.
    engine::Handle<engine::Selectable> selectable;
    SelectionState lastSelectionState = SelectionState::Normal;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
};

}  // namespace QuillbeamGames
