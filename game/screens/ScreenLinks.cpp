/*
 * Keeps three replaceable openers in static storage and runs the matching one on a press. Each
 * call tests its opener first, because invoking an empty std::function throws.
 */
#include "game/screens/ScreenLinks.h"

#include "engine/Log.h"

namespace Game {

std::function<void()> ScreenLinks::openDiscord;
std::function<void()> ScreenLinks::openGoogleForm;
std::function<void()> ScreenLinks::openLuckyDraw;

void ScreenLinks::OpenDiscord() {
    if (openDiscord)
        openDiscord();
    else
        engine::Log::Warning("Links: no chat-server link is installed");
}

void ScreenLinks::OpenGoogleForm() {
    if (openGoogleForm)
        openGoogleForm();
    else
        engine::Log::Warning("Links: no feedback form is installed");
}

void ScreenLinks::OpenLuckyDraw() {
    // An absent opener is logged as information here, not as a warning like the other two.
    if (openLuckyDraw)
        openLuckyDraw();
    else
        engine::Log::Info(kNoLuckyDraw);
}

void ScreenLinks::Reset() {
    openDiscord = nullptr;
    openGoogleForm = nullptr;
    openLuckyDraw = nullptr;
}

}  // namespace Game
