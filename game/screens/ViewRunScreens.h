#pragma once
#include <string>

#include "engine/Handle.h"
#include "game/run/RunScreens.h"

namespace Game {

class UIManager;

// The run's screens on the page controller and the screen coordinator: page changes by name,
// the transition and the first-death box. Each block waits for what it started; without a
// ready controller (or coordinator) a call does nothing and its block ends at once. The combo
// text and its particles come with the run's HUD and do nothing yet.
class ViewRunScreens : public IRunScreens {
  public:
    explicit ViewRunScreens(engine::Handle<UIManager> manager) : m_manager(manager) {}

    engine::Block ShowFullPage(const std::string& page) override;
    engine::Block ShowOverlayPage(const std::string& page, bool replayWhileSamePage) override;
    engine::Block LeaveOverlayPage(const std::string& page, float tweenTime) override;
    bool IsOverlayPageLive(const std::string& page) override;
    engine::Block PlayTransition(float seconds) override;
    engine::Block ShowFirstDeathBox() override;
    void GoToNavigationPage(const std::string& page) override;
    void SetComboText(const std::string&) override {}
    void SetAndPlayParticleTier(int) override {}
    void StopComboParticles() override {}
    void TryResultDouble() override;

  private:
    engine::Handle<UIManager> m_manager;
};

}  // namespace Game
