/*
 * Turns page changes into the shape's two animations, so that a move between two pages other than
 * the store plays nothing.
 */
#include "game/screens/UI_WelcomeBG.h"

#include "engine/ui/Animation.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewController.h"

namespace Game {

void UI_WelcomeBG::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    auto* controller = ViewSystem::ViewController::Instance.Get();
    const auto& page = controller ? controller->currentViewPage : nullptr;
    OnPageChanged(page ? page->name : "");
}

void UI_WelcomeBG::OnPageChanged(const std::string& currentPage) {
    const bool store = currentPage == kStorePage;
    isShapeOnLast = store;
    // True here means the last handled page was the store, so its initial true makes a first
    // non-store page play "ShapeOn".
    if (store == isShapeOn) return;
    if (auto* animation = _animation.Get()) animation->Play(store ? "ShapeOff" : "ShapeOn");
    isShapeOn = store;
}

}  // namespace Game
