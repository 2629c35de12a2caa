#pragma once
#include <vector>

#include "engine/Handle.h"
#include "utility/singletons/SceneSingleton.h"

namespace engine {
class Button;
}

namespace Game {

// The device's back key (the Escape key here): presses the newest registered back button; with
// none, closes a live message box; on a bare screen asks whether to quit. Ignored during a full
// page change and while the continue prompt is up. Main thread; the key is polled every frame.
class BackButtonController : public QuillbeamGames::SceneSingleton<BackButtonController> {
  public:
    // The stack; the last entry is the top. A button is in it at most once: registering it
    // again moves it to the top, and destroyed buttons leave it before the key acts.
    std::vector<engine::Handle<engine::Button>> currentBtns;
    // The button pressed last.
    engine::Handle<engine::Button> currentBtn;

    void RegisterBackButton(engine::Button* button);
    void UnRegisterBackButton(engine::Button* button);
    // Presses the top button (a click runs only while it is active and interactable).
    void ClickBtn();

    void Update() override;

  private:
    // The platform's back key and quitting, kept here in one place each.
    static bool BackKeyDown();
    static void QuitApplication();
    void ShowExitQuestion();
};

}  // namespace Game
