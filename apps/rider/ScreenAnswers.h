#pragma once
#include <optional>
#include <string>

namespace rider {

// What `rider play` presses on the pages the run opens, as a player would once a page has been
// up for a moment: the first-death box's one button and the tap lesson's close button. The
// press goes through the button itself (its click runs only while it is active and
// interactable). Main thread, once per frame after the step.
class ScreenAnswers {
  public:
    // Frames a page stays up before it is answered (half a second at 60 frames a second).
    static constexpr int kReadingFrames = 30;

    // The line to report when something was pressed in this frame.
    std::optional<std::string> Answer();

  private:
    int m_boxFrames = 0;
    int m_tapLessonFrames = 0;
};

}  // namespace rider
