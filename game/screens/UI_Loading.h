#pragma once
#include <memory>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class Routine;
}  // namespace engine
namespace ViewSystem {
class ViewElement;
}

namespace Game {

// The loading overlay "Loading": blocks the screen while a long operation runs and offers its
// leave button (the child "Close", an element that shows only by hand) after 5 s of game time
// of each show. Main thread; the wait is a routine on this component and ends with it.
class UI_Loading : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kLoading;
    // Seconds of game time before the leave button shows.
    static constexpr float kLeaveButtonDelay = 5.0f;

    engine::Handle<engine::Button> leaveBtn;
    engine::Handle<ViewSystem::ViewElement> leaveBtnViewElement;

    void Awake() override;
    void OnStartShow() override;

  private:
    static engine::Block ShowLeaveButtonLater(engine::Handle<UI_Loading> self);
    std::shared_ptr<engine::Routine> m_wait;
};

// The loading overlay's background: a tip label and icon that the code leaves as they are.
class UI_LoadingBG : public ViewSystem::ViewElementLifeCycle {
  public:
    void RandomItemTip() {}
};

}  // namespace Game
