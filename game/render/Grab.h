#pragma once
#include <memory>
#include <string>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRendererFeature.h"

namespace Game {

// Copies the camera's picture into a temporary texture named after the feature (for example
// "_GrabTexture"), which refraction shaders read as a global texture of that name while the
// camera renders. The copy is the picture's size divided by `downSampleDivide`.
class Grab : public engine::ScriptableRendererFeature {
  public:
    struct Setting {
        engine::RenderPassEvent renderPassEvent =
            engine::RenderPassEvent::BeforeRenderingPostProcessing;
        // At least 1.
        int downSampleDivide = 1;
    };

    class CustomRenderPass : public engine::ScriptableRenderPass {
      public:
        // `textureName` names the texture and the command buffers; with `onlyWhileRefraction`
        // the pass does nothing while no refraction effect shows (RefractionSwitch::isShow).
        CustomRenderPass(const Setting& setting, std::string textureName, bool onlyWhileRefraction);

        void Setup(const engine::RenderTargetIdentifier& source) { m_source = source; }
        void Execute(engine::ScriptableRenderContext& context,
                     engine::RenderingData& renderingData) override;
        // Releases the texture (also when this frame made none).
        void OnCameraCleanup(engine::CommandBuffer& cmd) override;

        const std::string& name() const { return m_name; }
        int downSampleDivide;

      private:
        std::string m_name;
        int m_textureId;
        bool m_onlyWhileRefraction;
        engine::RenderTargetIdentifier m_source;
    };

    Grab() { name = "_GrabTexture"; }

    Setting settings;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer,
                         engine::RenderingData& renderingData) override;

    CustomRenderPass* pass() const { return m_pass.get(); }

  protected:
    virtual bool OnlyWhileRefraction() const { return false; }

  private:
    std::unique_ptr<CustomRenderPass> m_pass;
};

// The screen grab of the refraction effects: the same copy, made only while a refraction
// particle effect shows, so that it costs nothing the rest of the time.
class Grab_RefractionLimit : public Grab {
  public:
    Grab_RefractionLimit() { name = "_GrabTexture_Refraction"; }

  protected:
    bool OnlyWhileRefraction() const override { return true; }
};

}  // namespace Game
