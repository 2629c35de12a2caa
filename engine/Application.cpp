/*
 * Holds the version text in one process-wide string and passes quit requests to the current
 * engine, if there is one.
 */
#include "engine/Application.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#ifndef RIDER_APPLICATION_VERSION
// Used only when the build defines no version.
#define RIDER_APPLICATION_VERSION "0.0.0"
#endif

namespace engine {

namespace {
std::string& Version() {
    // Created on first use, so it is ready even for calls made during static initialisation.
    static std::string version = RIDER_APPLICATION_VERSION;
    return version;
}
}  // namespace

const std::string& Application::version() {
    return Version();
}

void Application::SetVersion(std::string version) {
    Version() = std::move(version);
}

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
