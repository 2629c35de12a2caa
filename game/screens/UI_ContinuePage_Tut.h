#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
}

namespace Game {

// The tutorial's continue prompt: one button that continues; no countdown and no decline. Its
// first press of each show writes the answer; later presses change nothing. Main thread.
class UI_ContinuePage_Tut : public ViewSystem::ViewElementLifeCycle {
  public:
    // Taken from the child "ContinueBtn" when the page wakes, unless set.
    engine::Handle<engine::Button> continueButtn;

    void Awake() override;
    void OnStartShow() override;
    void OnContinue();

  private:
    bool m_answered = false;
};

}  // namespace Game
