#pragma once
#include <string>

namespace engine {

// The application as the game sees it. Quit asks the current engine to end after the frame under
// way (Engine::RequestQuit); headless the request is only recorded, so tests and tools read it.
class Application {
  public:
    static void Quit();
    // Whether the current engine was asked to end (false without an engine).
    static bool isQuitRequested();
    // The application's version ("0.1.0": the project's version unless set).
    static const std::string& version();
    static void SetVersion(std::string version);
};

}  // namespace engine
