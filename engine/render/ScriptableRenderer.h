#pragma once
#include <vector>

#include "engine/render/RenderTargetIdentifier.h"

namespace engine {

class ScriptableRenderPass;

// The renderer of one camera's frame: renderer features enqueue their passes on it.
class ScriptableRenderer {
  public:
    // The colour of the camera being rendered.
    RenderTargetIdentifier cameraColorTarget() const {
        return RenderTargetIdentifier::CameraTarget();
    }
    // Runs the pass in this camera's frame (once, however often it is enqueued).
    void EnqueuePass(ScriptableRenderPass* pass);
    const std::vector<ScriptableRenderPass*>& passes() const { return m_passes; }
    void ClearPasses() { m_passes.clear(); }

  private:
    std::vector<ScriptableRenderPass*> m_passes;
};

}  // namespace engine
