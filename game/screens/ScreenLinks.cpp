#include "game/screens/ScreenLinks.h"

#include "engine/Log.h"

namespace Game {

std::function<void()> ScreenLinks::openDiscord;
std::function<void()> ScreenLinks::openGoogleForm;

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

void ScreenLinks::Reset() {
    openDiscord = nullptr;
    openGoogleForm = nullptr;
}

}  // namespace Game
