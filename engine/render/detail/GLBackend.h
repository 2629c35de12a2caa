#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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
    // The screen's picture: a render texture the size of the screen (with a depth buffer) that
    // screen cameras draw into and that ScreenPixels and a window show.
    static const std::shared_ptr<RenderTexture>& ScreenTarget();
    // Clears the whole screen picture.
    static void ClearScreen();
    // Binds the camera's target and viewport and clears it as its clear flags say.
    static void BeginCamera(const Camera& camera);
    // Draws what the camera sees: the opaque renderers (front to back) or the transparent ones
    // (back to front), into the bound camera target.
    static void DrawRenderers(const Camera& camera, bool transparent);
    // The camera's target now holds its picture.
    static void EndCamera(const Camera& camera);
    // Draws the UI over the screen picture, in list order.
    static void DrawUI(const std::vector<UIBatch>& batches);
    // Hands the screen picture to the context (a window shows it) and lets ScreenPixels fetch it.
    static void FinishScreen();
    // The target's picture as 8-bit RGB, three bytes a pixel, the top row first; false when the
    // target was never drawn on this device.
    static bool ReadRGB(const RenderTexture& target, std::vector<uint8_t>& rgb);
    // Drops every GL object the back end made (the context is going).
    static void Release();
};

}  // namespace engine
