#pragma once
#include <optional>
#include <string>

namespace Game {
class TutorialManager;
}

namespace rider {

// Follows the tutorial's labels frame by frame and gives one progress line per change of what
// they show: "rider: tutorial: <text>", with the goal counter after the text while one is shown
// ("rider: tutorial: <text> 1 / 3"); a goal above 10 is reported at each eighth of the way.
// Cleared labels give no line.
class TutorialReporter {
  public:
    std::optional<std::string> Next(const Game::TutorialManager* tutorial);
    // Marks every lesson as done in the preference store (--skip-tutorial).
    static void MarkAllDone();

  private:
    std::string m_description;
    std::string m_mission;
};

}  // namespace rider
