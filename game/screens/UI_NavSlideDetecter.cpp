/*
 * Tests the pointer against the element's screen rectangle and keeps the result in isInside, which
 * the swipe reads at a press to decide whether a drag may begin.
 */
#include "game/screens/UI_NavSlideDetecter.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/screens/UI_NavSlide.h"

namespace Game {

void UI_NavSlideDetecter::OnEnable() {
    if (auto* slide = UI_NavSlide::Instance.Get()) slide->RegisterDetecter(this);
}

void UI_NavSlideDetecter::OnDisable() {
    if (auto* slide = UI_NavSlide::Instance.Get()) slide->UnRegisterDetecter(this);
}

void UI_NavSlideDetecter::Update() {
    Refresh();
}

void UI_NavSlideDetecter::Refresh() {
    if (!enable) return;
    auto* rect = engine::RectTransform::Of(gameObject());
    // An inactive element, or one without a placement, counts as not under the pointer and so
    // blocks no swipe.
    if (!gameObject()->activeInHierarchy() || !rect || !engine::UILayout::PlacementOf(*rect)) {
        isInside = false;
        return;
    }
    const engine::Rect r = engine::UILayout::ScreenRectOf(*rect);
    const engine::Vector2 p = engine::Input::mousePosition();
    // The edges count as inside.
    isInside = p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace Game
