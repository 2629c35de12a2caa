#pragma once
#include <memory>
#include <string>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRendererFeature.h"

namespace Game {

// The game's bloom: the camera's picture is blurred at a divided resolution and composited back
// over itself. The blur runs only from the effects level `blurVFXLevelLimit` on; below it the
// picture goes through `materialNoBlur` in a single pass. The blur reach follows the screen
// height, so the look is the same on every resolution.
class QuillbeamSimpleBloom : public engine::ScriptableRendererFeature {
  public:
    struct Setting {
        // Composites the picture with "_BlurTex" (and the stage's global bloom values).
        std::shared_ptr<engine::Material> material;
        // Draws the picture when there is no blur.
        std::shared_ptr<engine::Material> materialNoBlur;
        // One blur step: reads "_MainTex" around each texel at "_Offset" texels.
        std::shared_ptr<engine::Material> _blurMaterial;
        engine::RenderPassEvent renderPassEvent =
            engine::RenderPassEvent::BeforeRenderingPostProcessing;
        // The lowest effects level that blurs.
        int blurVFXLevelLimit = 2;
        // The blur reach of one step, in thousandths of the picture's height.
        float blurDistance = 5.0f;
        int blurPasses = 1;
        // The blur textures are the picture's size divided by this (at least 1).
        int downSampleDivide = 1;
    };

    // Runs the bloom for one camera: a copy of the setting taken when the feature is created.
    class CustomRenderPass : public engine::ScriptableRenderPass {
      public:
        // `tag` names the command buffers (the feature's name).
        CustomRenderPass(const Setting& setting, std::string tag);

        // The picture that is bloomed in place.
        void Setup(const engine::RenderTargetIdentifier& source) { m_source = source; }
        void Execute(engine::ScriptableRenderContext& context,
                     engine::RenderingData& renderingData) override;
        // Releases "_ScreenTex", "_BlurTex" and "_BlurTex2".
        void OnCameraCleanup(engine::CommandBuffer& cmd) override;

        std::shared_ptr<engine::Material> material;
        std::shared_ptr<engine::Material> materialNoBlur;
        std::shared_ptr<engine::Material> blurMaterial;
        int blurVFXLevelLimit;
        float blurDistance;
        int blurPasses;
        int downSampleDivide;

      private:
        std::string m_tag;
        engine::RenderTargetIdentifier m_source;
    };

    QuillbeamSimpleBloom() { name = "QuillbeamSimpleBloom"; }

    Setting settings;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer,
                         engine::RenderingData& renderingData) override;

    // The pass made by Create; nullptr before.
    CustomRenderPass* pass() const { return m_pass.get(); }

  private:
    std::unique_ptr<CustomRenderPass> m_pass;
};

}  // namespace Game
