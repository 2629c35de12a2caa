#include "game/screens/PackLinks.h"

#include "engine/Log.h"

namespace Game {

std::function<void()> PackLinks::openDiscord;
std::function<void()> PackLinks::openGoogleForm;

void PackLinks::OpenDiscord() {
    if (openDiscord)
        openDiscord();
    else
        engine::Log::Warning("PackList: no chat-server link is installed");
}

void PackLinks::OpenGoogleForm() {
    if (openGoogleForm)
        openGoogleForm();
    else
        engine::Log::Warning("PackList: no feedback form is installed");
}

void PackLinks::Reset() {
    openDiscord = nullptr;
    openGoogleForm = nullptr;
}

}  // namespace Game
