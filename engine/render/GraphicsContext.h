#pragma once
#include <string>

namespace engine {

// A place where OpenGL 3.3 core runs: a headless EGL context or a window's context. The device
// owns the current one; every GL call happens on the main thread with it current.
class GraphicsContext {
  public:
    virtual ~GraphicsContext() = default;
    // Makes the context current on the calling thread; false when it cannot be.
    virtual bool MakeCurrent() = 0;
    // Shows a finished frame. `screenFramebuffer` is the GL framebuffer object that holds the
    // screen's picture (width x height pixels, origin bottom-left). A headless context does
    // nothing; a window copies it to its own surface and swaps.
    virtual void Present(unsigned screenFramebuffer, int width, int height) = 0;
    // Whether a finished frame is shown to someone (a window): then every frame is drawn.
    virtual bool showsFrames() const = 0;
    // "headless" or "window", with what drives it, for messages.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
