#pragma once
#include <functional>

namespace Game {

// Where the screens' link buttons lead (the pack list's, the pack song list's and the home list's
// feedback cell): the chat server and the feedback form; and where the home page's lucky-draw
// button leads. The service wiring (and the lucky draw, once it exists) installs the openers;
// while none is installed a press is logged and opens nothing.
// Main thread only.
struct ScreenLinks {
    static constexpr const char* kNoLuckyDraw = "The lucky draw is not available yet.";

    static std::function<void()> openDiscord;
    static std::function<void()> openGoogleForm;
    static std::function<void()> openLuckyDraw;

    static void OpenDiscord();
    static void OpenGoogleForm();
    static void OpenLuckyDraw();
    static void Reset();
};

}  // namespace Game
