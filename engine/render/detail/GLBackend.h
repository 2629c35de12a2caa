#pragma once
#include <memory>

namespace engine {

class Camera;
class Material;
class RenderTexture;
struct UIBatch;

// The OpenGL side of the pipeline: drawing calls that need a current context. Every call makes
// sure the device runs first and does nothing (false) without one. Main thread only.
class GLBackend {
  public:
    // Starts the device when needed; false without OpenGL.
    static bool Ready();
    // Draws `source` over the whole of `destination` through `material` ("_MainTex" is the
    // source), or copies it without one. The two may be the same texture.
    static bool Blit(const RenderTexture& source, const RenderTexture& destination,
                     const Material* material);
    // The screen's picture: a render texture the size of the screen that screen cameras draw
    // into and that ScreenPixels and a window show.
    static const std::shared_ptr<RenderTexture>& ScreenTarget();
    // Drops every GL object the back end made (the context is going).
    static void Release();
};

}  // namespace engine
