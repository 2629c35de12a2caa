#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Handle.h"

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace ViewSystem {
class PageChangeReporter;
class UIPlayerInput;
}  // namespace ViewSystem

namespace rider {

// What `rider play` presses on the pages the run opens, as a player would once a page has been
// up for a moment: the first-death box's one button, the tap lesson's close button, and the
// continue page's accept button (or, when giving up, its decline button). The
// press is a finger's tap at the centre of the button's drawn rectangle, sent through the
// engine's input (ViewSystem::UIPlayerInput), so the event system's raycasts decide what it
// presses. Fingers that are down (the autoplay player's, a touch script's) are lifted for the
// tap and put back where they were afterwards. A press takes a few frames: lift, down, up (the
// click), put back. Main thread, once per frame after the step.
class ScreenAnswers {
  public:
    // Frames a page stays up before it is answered (half a second at 60 frames a second).
    static constexpr int kReadingFrames = 30;

    struct Outcome {
        // Why a press that was due could not be made (covered, hidden, not interactable, or a
        // tap that pressed nothing): the run cannot go on as a player would play it.
        std::optional<std::string> error;
    };

    // `acceptContinue`: which of the continue page's buttons is pressed.
    explicit ScreenAnswers(bool acceptContinue);
    ~ScreenAnswers();
    ScreenAnswers(const ScreenAnswers&) = delete;
    ScreenAnswers& operator=(const ScreenAnswers&) = delete;

    // One frame's look at the pages; `engine` takes the taps (the same engine every frame). What
    // was pressed is told through `pages` in the frame of the click, before the lines of the
    // pages the click opens ("rider: message box answered [Confirm]").
    Outcome Answer(engine::Engine& engine, ViewSystem::PageChangeReporter& pages);

  private:
    // A press on its way: what is pressed, the line it reports, and whether the click came.
    struct Press {
        engine::Handle<engine::GameObject> target;
        engine::Handle<engine::Button> button;
        std::string page;
        std::string what;  // for messages: `the message box's "Confirm"`
        std::shared_ptr<bool> clicked;
        int listener = 0;
        bool tapped = false;
    };

    Outcome Step();
    // Tells the continue page's answer once it is written, whoever gave it (the tap, or the
    // page's own countdown).
    void TellContinueAnswer(ViewSystem::PageChangeReporter& pages);
    // Starts a press of `target` (a button or below one) on `page`.
    void Begin(engine::GameObject& target, const std::string& page, std::string what,
               std::string line, ViewSystem::PageChangeReporter& pages);
    void EndPress();

    std::unique_ptr<ViewSystem::UIPlayerInput> m_hands;
    std::optional<Press> m_press;
    int m_boxFrames = 0;
    int m_tapLessonFrames = 0;
    bool m_acceptContinue;
    int m_continueFrames = 0;
    bool m_continuePressed = false;  // in this show of the page
    bool m_continueTold = false;     // in this show of the page
};

}  // namespace rider
