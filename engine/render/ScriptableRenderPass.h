#pragma once
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class Camera;
class CommandBuffer;
class ScriptableRenderContext;

// Points of a camera's frame where passes run, in order.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

struct CameraData {
    Camera* camera = nullptr;
    // The camera target's size and format (no depth).
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct RenderingData {
    CameraData cameraData;
};

// A step that a renderer feature adds to a camera's frame. Execute runs at the pass's event;
// OnCameraCleanup runs after the camera has rendered, with a command buffer that is executed
// right after.
class ScriptableRenderPass {
  public:
    virtual ~ScriptableRenderPass() = default;
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    virtual void OnCameraCleanup(CommandBuffer& cmd) { (void)cmd; }
};

}  // namespace engine
