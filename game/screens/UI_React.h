#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Selectable;
class Transform;
}  // namespace engine

namespace Game {

// Press-to-shrink: a pointer going down on the selectable of its object presses (ScaleDown puts
// `root` at scaleDownPressed at once), a pointer going up or leaving while pressed releases
// (`root` tweens back to 1 over 0.2 s). Both do nothing while the selectable is not interactable,
// so a release after it became non-interactable leaves `root` pressed. Main thread only.
class UI_React : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler {
  public:
    enum class ReactStyle : int32_t { None = -1, ScaleDown = 0 };

    UI_React() = default;

    void Press();
    void Release();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    engine::Handle<engine::Transform> root;
    ReactStyle reactStyle = ReactStyle::ScaleDown;
    float scaleDownPressed = 0.95f;
    bool isPress = false;
    engine::Tween tween;

  private:
    bool Interactable() const;
};

}  // namespace Game
