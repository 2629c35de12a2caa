#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

class Camera;
class RenderTexture;

// Runs command buffers for the camera being rendered: temporaries, copies and global values
// take effect in command order. What was executed can be recorded, for tests and tools.
class ScriptableRenderContext {
  public:
    struct Executed {
        std::string buffer;  // the command buffer's name
        CommandBuffer::Command command;
    };

    explicit ScriptableRenderContext(Camera* camera = nullptr) : m_camera(camera) {}
    Camera* camera() const { return m_camera; }

    // Runs the buffer's commands now, in order (the buffer keeps them).
    void ExecuteCommandBuffer(CommandBuffer& buffer);

    // The temporary made under the property id, or nullptr.
    static std::shared_ptr<RenderTexture> Temporary(int nameId);
    // Gives back every temporary still held. Test fixtures and the pipeline's reset call it.
    static void ReleaseAllTemporaries();

    static void SetRecording(bool on);
    static const std::vector<Executed>& recorded();
    static void ClearRecorded();

  private:
    Camera* m_camera;
};

}  // namespace engine
