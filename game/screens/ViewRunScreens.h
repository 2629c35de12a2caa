#pragma once
#include <string>

#include "engine/Handle.h"
#include "game/run/RunScreens.h"

namespace Game {

class UIManager;
class UI_ComboText;

// The run's screens on the page controller and the screen coordinator: page changes by name,
// the transition and the first-death box. Each block waits for what it started; without a
// ready controller (or coordinator) a call does nothing and its block ends at once. The combo
// text and its particles go to the "Play" page's combo label (nothing while it has none); the
// result double goes to the result page.
class ViewRunScreens : public IRunScreens {
  public:
    explicit ViewRunScreens(engine::Handle<UIManager> manager) : m_manager(manager) {}

    engine::Block ShowFullPage(const std::string& page) override;
    engine::Block ShowOverlayPage(const std::string& page, bool replayWhileSamePage) override;
    engine::Block LeaveOverlayPage(const std::string& page, float tweenTime) override;
    bool IsOverlayPageLive(const std::string& page) override;
    engine::Block PlayTransition(float seconds) override;
    engine::Block ShowFirstDeathBox(const std::string& picture) override;
    void GoToNavigationPage(const std::string& page) override;
    void SetComboText(const std::string& text) override;
    void SetAndPlayParticleTier(int tier) override;
    void StopComboParticles() override;
    void TryResultDouble() override;

  private:
    // The combo label of the "Play" page, looked up again once the cached one is gone.
    UI_ComboText* ComboText();
    engine::Handle<UIManager> m_manager;
    engine::Handle<UI_ComboText> m_comboText;
};

}  // namespace Game
