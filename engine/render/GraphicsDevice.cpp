/*
 * Holds one OpenGL context in a process-wide state and hands it out on demand. Ensure makes the
 * held context current or starts a headless one, and remembers a failure so that later calls give
 * the same error without trying again. Install and Shutdown both go through DropContext, which
 * frees the GL resources before the context. The generation rises on every drop and every start,
 * so anything that stored an older number can tell its GPU copy is stale.
 */
#include "engine/render/GraphicsDevice.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "engine/render/EglContext.h"
#include "engine/render/detail/GLBackend.h"

namespace engine {

namespace {

struct DeviceState {
    std::unique_ptr<GraphicsContext> context;
    std::optional<std::string> unavailable;  // why there is no OpenGL, once known
    std::optional<std::string> simulated;
    bool said = false;
    unsigned generation = 1;
};

// Kept for the life of the process: the exit handler drops the context through it.
DeviceState& State() {
    static auto* state = new DeviceState();
    return *state;
}

// Keeps the reason for later calls; `said` holds the warning to one until Shutdown clears it.
Error Unavailable(DeviceState& s, const std::string& why) {
    s.unavailable = why;
    if (!s.said) {
        s.said = true;
        Log::Warning("No OpenGL: " + why + "; frames are not drawn");
    }
    return Fail("no OpenGL: " + why);
}

void DropContext(DeviceState& s) {
    if (!s.context) return;
    // GL objects can only be deleted in their own context, so it is made current and Release runs
    // before the reset.
    s.context->MakeCurrent();
    GLBackend::Release();
    s.context.reset();
    ++s.generation;
}

}  // namespace

Result<void> GraphicsDevice::Ensure() {
    auto& s = State();
    if (s.context) {
        if (!s.context->MakeCurrent()) return Fail("the OpenGL context cannot be made current");
        return {};
    }
    if (s.unavailable) return Fail("no OpenGL: " + *s.unavailable);
    if (s.simulated) return Unavailable(s, *s.simulated);
    auto egl = EglContext::Create();
    if (!egl) return Unavailable(s, egl.error().message);
    s.context = std::move(*egl);
    ++s.generation;
    // The context goes before the process does, so that the driver frees what it holds.
    static const bool atExit = [] {
        // A static's initialiser runs once, so starting again after a Shutdown registers no second
        // handler.
        return std::atexit([] { GraphicsDevice::Shutdown(); }) == 0;
    }();
    (void)atExit;
    Log::Debug("Drawing " + s.context->Describe());
    return {};
}

Result<void> GraphicsDevice::Install(std::unique_ptr<GraphicsContext> context) {
    auto& s = State();
    DropContext(s);
    // The old context is already gone here, so a failed Install leaves none behind.
    if (!context) return Fail("no context to install");
    if (!context->MakeCurrent()) return Fail("the new OpenGL context cannot be made current");
    s.context = std::move(context);
    s.unavailable.reset();
    ++s.generation;
    return {};
}

GraphicsContext* GraphicsDevice::context() {
    return State().context.get();
}

bool GraphicsDevice::available() {
    return static_cast<bool>(Ensure());
}

void GraphicsDevice::Finish() {
    if (State().context) glFinish();
}

void GraphicsDevice::Shutdown() {
    auto& s = State();
    DropContext(s);
    s.unavailable.reset();
    s.simulated.reset();
    s.said = false;
}

void GraphicsDevice::SimulateUnavailable(const std::string& why) {
    // Shutdown comes first because it clears `simulated`.
    Shutdown();
    State().simulated = why;
}

unsigned GraphicsDevice::generation() {
    return State().generation;
}

}  // namespace engine
