#pragma once

namespace engine {

// The application as the game sees it. Quit asks the current engine to end after the frame under
// way (Engine::RequestQuit); headless the request is only recorded, so tests and tools read it.
class Application {
  public:
    static void Quit();
    // Whether the current engine was asked to end (false without an engine).
    static bool isQuitRequested();
};

}  // namespace engine
