#pragma once
#include <string>

namespace Game {
class MainGamePlayData;
}

namespace rider {

// The progress line of `rider play` as the run's HUD shows it: the score label, the combo, the
// progress bar (in whole percent) and the hearts shown on the "Play" page. Without the page the
// run's own values stand in. Main thread.
class HudReport {
  public:
    // "[  5.0 s] score   1234  combo   12  progress  17%  hearts 4", without a line break.
    static std::string ProgressLine(const Game::MainGamePlayData& run);
};

}  // namespace rider
