#pragma once
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/screens/UI_NavigationBar.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Transform;
}

namespace Game {

// The element of the overlay page "NavigationBar": it shows the one navigation bar above the
// overlays below it (the reward overlay's song flies into the bar's home button). At its show
// start it takes the bar's unique element into itself, filling it; at its leave start it gives
// the bar back to the parent, sibling place and rectangle it had, so a bar of the "Welcome" state
// comes back where it was and a bar that was not up goes back to its pool. The bar is borrowed,
// not listed on the overlay page: a page listing it too would have the page framework meet the
// unique element twice. Main thread only.
class UI_NavigationBarSlot : public ViewSystem::ViewElementLifeCycle {
  public:
    void OnStartShow() override;
    void OnBeforeLeave() override;

    // The bar while it is borrowed, else nullptr.
    UI_NavigationBar* borrowedBar() const { return m_bar.Get(); }

  private:
    void Take();
    void GiveBack();

    engine::Handle<UI_NavigationBar> m_bar;
    engine::Handle<engine::Transform> m_parent;
    int m_sibling = 0;
    bool m_wasShown = false;
    engine::Vector2 m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta;
    engine::Vector3 m_anchoredPosition, m_scale;
};

}  // namespace Game
