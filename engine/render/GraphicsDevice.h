#pragma once
#include <memory>
#include <string>

#include "engine/Result.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

// The engine's one OpenGL device. Nothing is started until something asks for pixels: the first
// frame that must be drawn starts the headless context (EGL on Mesa's surfaceless platform)
// unless a window installed its own. When no OpenGL can be had, the reason is logged once and
// frames go undrawn. Main thread only.
class GraphicsDevice {
  public:
    // Makes sure a context is current: the installed one, else a new headless one. The error
    // says why there is no OpenGL (and is the same on every later call).
    static Result<void> Ensure();
    // Uses `context` (a window's) from now on; the previous one and every GL resource made in
    // it are dropped.
    static Result<void> Install(std::unique_ptr<GraphicsContext> context);
    static GraphicsContext* context();
    static bool available();
    // Waits until the GPU has done the work handed to it (for measurements); nothing without a
    // context.
    static void Finish();
    // Drops the context and every GL resource; the next Ensure starts afresh. Test fixtures
    // and the program's end call it.
    static void Shutdown();
    // For tests: refuse to start any context, as on a machine without OpenGL, with `why`.
    static void SimulateUnavailable(const std::string& why);
    // A counter that changes whenever the context changes: GPU copies made under an older one
    // are stale.
    static unsigned generation();
};

}  // namespace engine
