#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void Application::Quit() {
    auto* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Warning("Application.Quit: there is no running engine to end");
        return;
    }
    engine->RequestQuit();
}

bool Application::isQuitRequested() {
    auto* engine = Engine::TryCurrent();
    return engine && engine->quitRequested();
}

}  // namespace engine
