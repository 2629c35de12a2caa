#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
}

namespace Game {

// Put on a back or close button's object: registers that button with the back key while its
// element is shown (from its show start, when `register_` is on) and unregisters it when the
// element has left or the button is destroyed. Main thread.
class BackButtonRegister : public ViewSystem::ViewElementLifeCycle {
  public:
    // "register" in the data; off unless set.
    bool register_ = false;

    void OnStartShow() override;
    void OnStartLeave() override;
    void OnDestroy() override;

  private:
    engine::Button* Button();
    engine::Handle<engine::Button> m_button;
    bool m_looked = false;
};

}  // namespace Game
