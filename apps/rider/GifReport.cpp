/*
 * Turns the state of the scene's GIF recorder into one line, testing the possible reasons for a
 * missing GIF in turn.
 */
#include "GifReport.h"

#include "engine/Engine.h"
#include "engine/render/GifRecorder.h"
#include "game/SettingController.h"
#include "game/services/GifManager.h"

namespace rider {

std::string GifReport::Line(const engine::Engine& engine) {
    auto managers = engine.FindObjectsOfType<Game::GifManager>(true);
    auto* gif = managers.empty() ? nullptr : managers.front();
    if (!gif || !gif->recorder) return "rider: no run GIF: the scene has no GIF recorder";
    // The wait must come before the path is read, or a save still under way could be reported as
    // missing.
    gif->recorder->WaitForSave();
    if (const auto path = gif->GetGifPath(); !path.empty()) return "rider: run GIF " + path;
    using Game::SettingController;
    // From here on there is no path, and the first reason that fits is the one given.
    if (SettingController::GetSetting(SettingController::IntSetting::VFXInt) <= 0)
        return "rider: no run GIF: the effects level is the lowest";
    if (!gif->IsGifAvailable())
        return "rider: no run GIF: the run ended before its recording moment (35 to 55 s)";
    return "rider: no run GIF: it was not saved (the log says why)";
}

}  // namespace rider
