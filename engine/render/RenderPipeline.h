#pragma once
#include <memory>
#include <vector>

namespace engine {

class Camera;
class ScriptableRendererFeature;

// What the pipeline runs besides the cameras themselves: its renderer features, in order.
struct RenderPipelineAsset {
    std::vector<std::shared_ptr<ScriptableRendererFeature>> rendererFeatures;
};

// Draws frames: every enabled camera in depth order (its renderer features add their passes),
// then the screen canvases over the screen's picture. A frame is drawn only when something asks
// for its pixels, so a headless run costs nothing here. Main thread only.
class RenderPipeline {
  public:
    // Asks that the screen of the frame now being stepped be drawn and read back into
    // ScreenPixels (a shot, a capture). Holds until that frame has been drawn.
    static void RequestScreen();
    // Whether this frame is drawn: a context that shows frames (a window), a screen request, or
    // an enabled camera that draws into a render texture.
    static bool FrameWanted();
    // Draws the frame now when it is wanted: the cameras with render-texture targets, and the
    // screen only when it was asked for or a window shows it. The engine calls it once per
    // frame, after late update and before the end-of-frame waits.
    static void RenderFrameIfWanted();
    // Draws the whole frame now, screen included, wanted or not; false (the reason logged once)
    // without OpenGL.
    static bool RenderFrame();
    // Draws one camera (with its stack) into its target now, the renderer features included:
    // how cameras drawn on request are drawn. False (logged once by the device) without OpenGL.
    static bool RenderCamera(Camera& camera);
    static int framesDrawn();

    static void SetAsset(std::shared_ptr<RenderPipelineAsset> asset);
    static const std::shared_ptr<RenderPipelineAsset>& asset();
    // No asset, no request, no frames counted. Test fixtures call it.
    static void Reset();
};

}  // namespace engine
