/*
 * Keeps a tab's scale and layout width in step with its toggle: Awake subscribes ToggleCahnged to
 * value changes, and each change resizes the tab and, when it turns on, plays the cached punch.
 */
#include "game/screens/UI_ModeItemToggle.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Game {

void UI_ModeItemToggle::Awake() {
    auto* t = toggle.Get();
    if (!t) return;
    // The listener holds a handle, so a change arriving after this component is gone does nothing.
    engine::Handle<UI_ModeItemToggle> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        if (auto* me = self.Get()) me->ToggleCahnged(on);
    });
}

void UI_ModeItemToggle::ToggleCahnged(bool isOn) {
    const float scale = isOn ? 1.0f : 0.9f;
    if (auto* own = transform()) own->SetLocalScale({scale, scale, scale});
    if (auto* element = layoutElement.Get())
        element->SetPreferredWidth(isOn ? selectedWidth : normalWidth);
    if (!isOn) return;
    if (clickAnim.IsActive()) {
        clickAnim.Restart();
        return;
    }
    auto* r = rect.Get();
    if (!r || !r->transform()) return;
    clickAnim = engine::PunchScale(*r->transform(), {0.1f, 0.1f, 0.1f}, 1.0f, 4, 1.0f);
    // Kept alive after it finishes so later selections can restart it.
    clickAnim.SetAutoKill(false);
}

}  // namespace Game
