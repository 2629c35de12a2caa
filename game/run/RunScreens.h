#pragma once
#include <memory>
#include <string>

#include "engine/Block.h"
#include "game/PageNames.h"  // the pages callers name

namespace Game {

// What the run data asks of the game's screens: page changes, the transition, the first-death
// box, the combo text and the result double. The screen layer installs its implementation; with
// none installed every call does nothing and every wait ends at once, so a run plays headless.
//
// Every block returned here is lazy: nothing of the change or wait has happened when the call
// returns, and nothing happens unless the caller runs the block. A caller that is itself a block
// and waits for the change yields it (`co_yield screens->ShowFullPage(...)`, run nested to its
// end); a caller that does not wait, or is no block, starts it on the routine host.
class IRunScreens {
  public:
    virtual ~IRunScreens() = default;
    // A full page change; the block ends when the change has finished.
    virtual engine::Block ShowFullPage(const std::string& page) = 0;
    // An overlay page shown (again, when it is up and `replayWhileSamePage`); the block ends when
    // the show has finished.
    virtual engine::Block ShowOverlayPage(const std::string& page, bool replayWhileSamePage) = 0;
    // An overlay page left once its show has finished; the block ends when the leave has.
    virtual engine::Block LeaveOverlayPage(const std::string& page, float tweenTime) = 0;
    virtual bool IsOverlayPageLive(const std::string& page) = 0;
    // The screen transition; the block ends with it.
    virtual engine::Block PlayTransition(float seconds) = 0;
    // The first-death message box with its picture, a sprite's resource id (screens without
    // pictures show the box alone); the block ends when the player has confirmed it.
    virtual engine::Block ShowFirstDeathBox(const std::string& picture) = 0;
    virtual void GoToNavigationPage(const std::string& page) = 0;
    virtual void SetComboText(const std::string& text) = 0;
    virtual void SetAndPlayParticleTier(int tier) = 0;
    virtual void StopComboParticles() = 0;
    // The result page's double: done when it is offered and not done yet.
    virtual void TryResultDouble() = 0;

    static IRunScreens* Current() { return s_current.get(); }
    static void Install(std::shared_ptr<IRunScreens> screens) { s_current = std::move(screens); }

  private:
    static inline std::shared_ptr<IRunScreens> s_current;
};

}  // namespace Game
