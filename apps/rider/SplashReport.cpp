/*
 * Hooks the loader's and the device's output to one callback, loads the splash scene, then steps
 * the engine until the application controller reports that it is initialised. The hooks are set
 * before the load, so that figures shown during it are caught too.
 */
#include "SplashReport.h"

#include "engine/DeviceBridge.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/GameScene.h"
#include "game/splash/LoadingManager.h"
#include "game/splash/SplashScene.h"
#include "gamesystem/ApplicationController.h"

namespace {
// Shared by the whole process and cleared by each Boot.
std::optional<double> s_gameSceneStart;
}  // namespace

bool SplashReport::Boot(engine::Engine& engine, Say say, const std::function<void()>& onFrame) {
    using Game::LoadingManager;
    Game::SplashScene::Register(engine);
    // Each hook keeps its own copy of `say`, so whatever `say` refers to must outlive Boot.
    LoadingManager::OnPercentShown = [say](const std::string& percent) {
        say("rider: loading " + percent);
    };
    LoadingManager::OnLeave = [say](const std::string& percent) {
        say("rider: splash left at " + (percent.empty() ? std::string("0%") : percent));
    };
    // What the offline device shows (toasts, dialogs, shares) is printed with the run.
    engine::DeviceBridge::SetPrinter(
        [say](const std::string& line) { say("rider: device: " + line); });
    engine.LoadScene(LoadingManager::kSceneName);
    if (auto* loader = LoadingManager::Instance.Get()) {
        if (auto* version = loader->versionText.Get()) say("rider: " + version->text());
    }
    // The game's own clock starts when its scene is in: touch scripts count from there.
    s_gameSceneStart.reset();
    using QuillbeamGames::GameSystem::ApplicationController;
    const auto started = [] {
        return ApplicationController::Instance && ApplicationController::Instance->IsInit();
    };
    // At most 1200 frames. The scene is looked for after each step, and only the first sighting
    // sets the time.
    for (int frame = 0; frame < 60 * 20 && !started(); ++frame) {
        engine.Step(1.0f / 60.0f);
        if (!s_gameSceneStart && engine.GetSceneByName(Game::GameScene::kName))
            s_gameSceneStart = engine.unscaledTime();
        if (onFrame) onFrame();
    }
    // Asked once more, so a start on the very last frame still counts.
    return started();
}

std::optional<double> SplashReport::GameSceneStart() {
    return s_gameSceneStart;
}
