#pragma once
#include <functional>

namespace Game {

// Where the screens' link buttons lead (the pack list's, the pack song list's and the home list's
// feedback cell): the chat server and the feedback form. The service wiring installs the
// openers; while none is installed a press is logged and opens nothing.
// Main thread only.
struct ScreenLinks {
    static std::function<void()> openDiscord;
    static std::function<void()> openGoogleForm;

    static void OpenDiscord();
    static void OpenGoogleForm();
    static void Reset();
};

}  // namespace Game
