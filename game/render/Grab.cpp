/*
 * Copies the camera's colour target into a named temporary texture. Create builds the pass from
 * the settings and name, AddRenderPasses gives it the current colour target and queues it, Execute
 * records the copy, and OnCameraCleanup releases the texture under the same id.
 */
#include "game/render/Grab.h"

#include <algorithm>
#include <utility>

#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "game/render/RefractionSwitch.h"

namespace Game {

// The id is computed from m_name because textureName has already been moved from; this relies on
// m_name being declared before m_textureId.
Grab::CustomRenderPass::CustomRenderPass(const Setting& setting, std::string textureName,
                                         bool onlyWhileRefraction)
    : downSampleDivide(std::max(1, setting.downSampleDivide)),
      m_name(std::move(textureName)),
      m_textureId(engine::Shader::PropertyToID(m_name)),
      m_onlyWhileRefraction(onlyWhileRefraction) {
    renderPassEvent = setting.renderPassEvent;
}

void Grab::CustomRenderPass::Execute(engine::ScriptableRenderContext& context,
                                     engine::RenderingData& renderingData) {
    if (m_onlyWhileRefraction && !RefractionSwitch::isShow) return;
    const auto& d = renderingData.cameraData.cameraTargetDescriptor;
    // The divisor is a public member that can change after construction, so it is clamped again
    // before dividing.
    const int divide = std::max(1, downSampleDivide);
    auto cmd = engine::CommandBufferPool::Get(m_name);
    cmd->GetTemporaryRT(m_textureId, d.width / divide, d.height / divide, 0,
                        engine::FilterMode::Bilinear);
    cmd->Blit(m_source, m_textureId);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(std::move(cmd));
}

void Grab::CustomRenderPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(m_textureId);
}

void Grab::Create() {
    // The virtual OnlyWhileRefraction is asked here because a call from Grab's constructor would
    // not reach the override in Grab_RefractionLimit.
    m_pass = std::make_unique<CustomRenderPass>(settings, name, OnlyWhileRefraction());
}

void Grab::AddRenderPasses(engine::ScriptableRenderer& renderer,
                           engine::RenderingData& /*renderingData*/) {
    if (!m_pass) return;
    m_pass->Setup(renderer.cameraColorTarget());
    renderer.EnqueuePass(m_pass.get());
}

}  // namespace Game
