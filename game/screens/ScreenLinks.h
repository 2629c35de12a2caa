#pragma once
#include <functional>

namespace Game {

// Where the pack list's two link buttons lead: the chat server and the feedback form. The service
// wiring installs the openers; while none is installed a press is logged and opens nothing.
// Main thread only.
struct PackLinks {
    static std::function<void()> openDiscord;
    static std::function<void()> openGoogleForm;

    static void OpenDiscord();
    static void OpenGoogleForm();
    static void Reset();
};

}  // namespace Game
