#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/Vector.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTextureDescriptor.h"

namespace engine {

class Material;

// A list of rendering commands recorded now and run when a render context executes it.
class CommandBuffer {
  public:
    struct Command {
        enum class Kind {
            GetTemporaryRT,
            ReleaseTemporaryRT,
            Blit,
            SetGlobalFloat,
            SetGlobalTexture
        };
        Kind kind = Kind::Blit;
        int nameId = 0;                      // temporaries and globals
        RenderTextureDescriptor descriptor;  // GetTemporaryRT
        FilterMode filter = FilterMode::Point;
        RenderTargetIdentifier source;       // Blit, SetGlobalTexture
        RenderTargetIdentifier destination;  // Blit
        std::shared_ptr<Material> material;  // Blit; nullptr copies
        int pass = -1;
        float value = 0.0f;  // SetGlobalFloat
    };

    explicit CommandBuffer(std::string name_ = {}) : name(std::move(name_)) {}
    std::string name;

    // A temporary render texture under the property id, seen by shaders as the global texture
    // of that name until released. Sizes below 1 count as 1.
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0,
                        FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);
    // Draws `source` over the whole of `destination` through `material` (its "_MainTex" is the
    // source), or copies it when there is no material.
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination);
    void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination,
              std::shared_ptr<Material> material, int pass = -1);
    void SetGlobalFloat(int nameId, float value);
    void SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture);
    // Forgets the recorded commands.
    void Clear() { m_commands.clear(); }

    const std::vector<Command>& commands() const { return m_commands; }

  private:
    std::vector<Command> m_commands;
};

// Command buffers for reuse: taken, filled, executed and given back once per frame.
class CommandBufferPool {
  public:
    static std::shared_ptr<CommandBuffer> Get(const std::string& name = {});
    static void Release(std::shared_ptr<CommandBuffer> buffer);
    // Buffers taken and not given back.
    static int outstanding();
    static void Reset();
};

}  // namespace engine
