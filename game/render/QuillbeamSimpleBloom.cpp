/*
 * Blooms the camera's picture in place. Create builds a pass from the settings, and
 * AddRenderPasses points it at the current colour target and queues it. Execute then optionally
 * blurs a reduced copy, bouncing it between two textures, draws the picture through a material
 * into a third texture and copies the result back. The effects level is read on each Execute, so a
 * changed setting takes effect without rebuilding the pass.
 */
#include "game/render/QuillbeamSimpleBloom.h"

#include <algorithm>
#include <utility>

#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "game/SettingController.h"

namespace Game {

namespace {

struct BloomIds {
    int screenTex = engine::Shader::PropertyToID("_ScreenTex");
    int blurTex = engine::Shader::PropertyToID("_BlurTex");
    int blurTex2 = engine::Shader::PropertyToID("_BlurTex2");
    int offset = engine::Shader::PropertyToID("_Offset");
};

// The ids are looked up on the first call, not during static initialisation, and are shared by
// every pass.
const BloomIds& Ids() {
    static const BloomIds ids;
    return ids;
}

}  // namespace

// The pass works on its own copies: later edits to the feature's settings reach it only through
// another Create.
QuillbeamSimpleBloom::CustomRenderPass::CustomRenderPass(const Setting& setting, std::string tag)
    : material(setting.material),
      materialNoBlur(setting.materialNoBlur),
      blurMaterial(setting._blurMaterial),
      blurVFXLevelLimit(setting.blurVFXLevelLimit),
      blurDistance(setting.blurDistance),
      blurPasses(std::max(0, setting.blurPasses)),
      downSampleDivide(std::max(1, setting.downSampleDivide)),
      m_tag(std::move(tag)) {
    renderPassEvent = setting.renderPassEvent;
}

void QuillbeamSimpleBloom::CustomRenderPass::Execute(engine::ScriptableRenderContext& context,
                                                     engine::RenderingData& renderingData) {
    using engine::FilterMode;
    const auto& ids = Ids();
    auto d = renderingData.cameraData.cameraTargetDescriptor;
    // The copy made from this descriptor holds colour only, so it needs no depth buffer.
    d.depthBufferBits = 0;
    const int level = SettingController::GetSetting(SettingController::IntSetting::VFXInt);
    const bool blur = level >= blurVFXLevelLimit;
    // Guards against a divisor changed after construction.
    const int divide = std::max(1, downSampleDivide);
    const int passes = std::max(0, blurPasses);

    auto cmd = engine::CommandBufferPool::Get(m_tag);
    if (blur) {
        cmd->GetTemporaryRT(ids.blurTex, d.width / divide, d.height / divide, 0,
                            FilterMode::Bilinear);
        cmd->GetTemporaryRT(ids.blurTex2, d.width / divide, d.height / divide, 0,
                            FilterMode::Bilinear);
        cmd->Blit(m_source, ids.blurTex);
        context.ExecuteCommandBuffer(*cmd);
        // The buffer is reused, so without the Clear the next execution would repeat the commands
        // already run.
        cmd->Clear();

        // The reach in texels of the full picture: 5 at a height of 1920 gives 9.6.
        const float o = blurDistance * static_cast<float>(d.height) * 0.001f;
        // Each step widens the reach by 1/divide. With one pass, divide 2 and o = 9.6, the loop
        // blurs into "_BlurTex2" at 9.6 and the step after it blurs back at 10.1. Two passes use
        // the same two offsets but both run inside the loop. With no passes "_BlurTex" stays the
        // plain reduced copy. The float casts keep 1/2 from becoming 0.
        for (int i = 0; i < passes; ++i) {
            cmd->SetGlobalFloat(ids.offset, o + static_cast<float>(i) / static_cast<float>(divide));
            if (i % 2 == 0) {
                cmd->Blit(ids.blurTex, ids.blurTex2, blurMaterial);
            } else {
                cmd->Blit(ids.blurTex2, ids.blurTex, blurMaterial);
            }
            context.ExecuteCommandBuffer(*cmd);
            cmd->Clear();
        }
        // After an odd count the last step ended in "_BlurTex2": one more step brings it back, so
        // the composite always reads "_BlurTex".
        cmd->SetGlobalFloat(ids.offset,
                            o + static_cast<float>(passes) / static_cast<float>(divide));
        if (passes % 2 == 1) cmd->Blit(ids.blurTex2, ids.blurTex, blurMaterial);
        context.ExecuteCommandBuffer(*cmd);
        cmd->Clear();
    }

    // The picture cannot be read and overwritten in the same draw, so the result goes to
    // "_ScreenTex" first and is copied back afterwards.
    cmd->GetTemporaryRT(ids.screenTex, d, FilterMode::Bilinear);
    // Without blur no "_BlurTex" was made this time, so the material that samples it is not used.
    cmd->Blit(m_source, ids.screenTex, blur ? material : materialNoBlur);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();

    cmd->Blit(ids.screenTex, m_source);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(std::move(cmd));
}

// All three ids are released whichever path Execute took, including when the blur textures were
// not requested.
void QuillbeamSimpleBloom::CustomRenderPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    const auto& ids = Ids();
    cmd.ReleaseTemporaryRT(ids.screenTex);
    cmd.ReleaseTemporaryRT(ids.blurTex);
    cmd.ReleaseTemporaryRT(ids.blurTex2);
}

void QuillbeamSimpleBloom::Create() {
    m_pass = std::make_unique<CustomRenderPass>(settings, name);
}

void QuillbeamSimpleBloom::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                           engine::RenderingData& /*renderingData*/) {
    if (!m_pass) return;
    m_pass->Setup(renderer.cameraColorTarget());
    renderer.EnqueuePass(m_pass.get());
}

}  // namespace Game
