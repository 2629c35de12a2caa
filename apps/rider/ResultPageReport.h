#pragma once
#include <string>
#include <vector>

#include "viewsystem/UIPlayerInput.h"

namespace engine {
class Engine;
}
namespace Game {
class MainGamePlayData;
}

namespace rider {

// What `rider play` does on the result page, as a player would: it waits for the reveal, taps
// the level-up overlay's tip when it comes, declines the coin-double offer when the reveal opens
// it, and presses the leave button by a touch at its place
// (a finger a touch script holds down is lifted for the tap and put back after it).
// Afterwards it says what the page and the top bar showed. Without the page (no page
// controller) it leaves the result through the run data at once. Main thread, once per frame
// after the step, while the run is in its result and the page has not ended.
class ResultPageReport {
  public:
    // Frames the labels are given to settle once the reveal has ended (the bar's last tween).
    static constexpr int kSettleFrames = 60;
    // Frames of 1/60 s a reveal may take before the run is left without it.
    static constexpr int kMaxRevealFrames = 60 * 60;

    explicit ResultPageReport(engine::Engine& engine) : m_hands(engine) {}

    // One frame of the result. A press that cannot be made, or a reveal that does not end, leaves
    // the result with failure() saying why.
    void Step(Game::MainGamePlayData& run);
    // The lines of what the page and the top bar show (empty when no page was shown).
    std::vector<std::string> Lines() const;
    // A press that could not be made (why), for the run's error output.
    const std::string& failure() const { return m_failure; }

  private:
    ViewSystem::UIPlayerInput m_hands;
    bool m_pageSeen = false;
    bool m_levelUpTapped = false;
    bool m_offerDeclined = false;
    std::string m_levelBeforeUp;
    int m_revealFrames = 0;
    int m_settleFrames = 0;
    std::string m_failure;
};

}  // namespace rider
