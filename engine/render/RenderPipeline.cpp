#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {

namespace {

struct PipelineState {
    std::shared_ptr<RenderPipelineAsset> asset;
    bool screenRequested = false;
    // RenderFrame called directly draws the screen too; the frame loop's draw skips it unless
    // it was asked for.
    bool screenOnlyWhenWanted = false;
    int framesDrawn = 0;
};

PipelineState& P() {
    static PipelineState state;
    return state;
}

// Runs the passes whose event lies in [from, to).
void RunPasses(const std::vector<ScriptableRenderPass*>& passes, RenderPassEvent from,
               RenderPassEvent to, ScriptableRenderContext& context, RenderingData& data) {
    for (auto* pass : passes) {
        if (pass->renderPassEvent < from || pass->renderPassEvent >= to) continue;
        pass->Execute(context, data);
    }
}

void RenderCamera(Camera& camera) {
    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.cameraTargetDescriptor = RenderTextureDescriptor(
        camera.targetWidth(), camera.targetHeight(), TextureFormat::ARGB32, 0);
    ScriptableRenderer renderer;
    if (const auto& asset = P().asset) {
        for (const auto& feature : asset->rendererFeatures) {
            if (!feature) continue;
            feature->EnsureCreated();
            if (feature->isActive) feature->AddRenderPasses(renderer, data);
        }
    }
    std::vector<ScriptableRenderPass*> passes = renderer.passes();
    std::stable_sort(passes.begin(), passes.end(),
                     [](auto* a, auto* b) { return a->renderPassEvent < b->renderPassEvent; });
    ScriptableRenderContext context(&camera);
    // Every pass cleans up after the camera, also when a pass failed: its temporaries are given
    // back before the next camera draws.
    auto cleanup = [&] {
        for (auto* pass : passes) {
            auto cmd = CommandBufferPool::Get("Cleanup");
            pass->OnCameraCleanup(*cmd);
            context.ExecuteCommandBuffer(*cmd);
            CommandBufferPool::Release(std::move(cmd));
        }
    };
    try {
        GLBackend::BeginCamera(camera);
        RunPasses(passes, RenderPassEvent::BeforeRendering, RenderPassEvent::AfterRenderingOpaques,
                  context, data);
        GLBackend::DrawRenderers(camera, false);
        RunPasses(passes, RenderPassEvent::AfterRenderingOpaques,
                  RenderPassEvent::AfterRenderingTransparents, context, data);
        GLBackend::DrawRenderers(camera, true);
        RunPasses(passes, RenderPassEvent::AfterRenderingTransparents,
                  static_cast<RenderPassEvent>(1 << 30), context, data);
    } catch (...) {
        GLBackend::EndCamera(camera);
        cleanup();
        throw;
    }
    GLBackend::EndCamera(camera);
    cleanup();
}

// Draws one camera, the frame going on (said) when it fails: a pass asking for an impossible
// texture.
void RenderCameraSafely(Camera& camera) {
    try {
        RenderCamera(camera);
    } catch (const std::exception& e) {
        Log::Error("Camera \"" + camera.gameObject()->GetName() + "\" was not drawn: " + e.what());
        GLBackend::EndCamera(camera);
    }
}

// The base camera's stack: each enabled overlay camera drawn into the base's target.
void RenderStack(const Camera& base) {
    const auto& enabled = Camera::allCameras();
    for (auto* overlay : base.cameraStack) {
        // Only cameras still enabled are touched: a stacked camera may have gone away.
        if (std::find(enabled.begin(), enabled.end(), overlay) == enabled.end()) continue;
        if (overlay == &base || overlay->renderType != CameraRenderType::Overlay) continue;
        if (!overlay->isActiveAndEnabled()) continue;
        auto own = overlay->targetTexture;
        overlay->targetTexture = base.targetTexture;
        RenderCameraSafely(*overlay);
        overlay->targetTexture = std::move(own);
    }
}

}  // namespace

void RenderPipeline::RequestScreen() {
    P().screenRequested = true;
}

bool RenderPipeline::FrameWanted() {
    if (P().screenRequested) return true;
    if (auto* context = GraphicsDevice::context(); context && context->showsFrames()) return true;
    for (auto* camera : Camera::allCameras()) {
        if (camera->targetTexture && !camera->drawOnRequest && camera->isActiveAndEnabled())
            return true;
    }
    return false;
}

void RenderPipeline::RenderFrameIfWanted() {
    if (!FrameWanted()) return;
    P().screenOnlyWhenWanted = true;
    // The frame loop goes on whatever the driver does.
    try {
        RenderFrame();
    } catch (const std::exception& e) {
        Log::Error(std::string("The frame was not drawn: ") + e.what());
    }
    P().screenOnlyWhenWanted = false;
}

bool RenderPipeline::RenderFrame() {
    auto& p = P();
    const bool requested = p.screenRequested;
    p.screenRequested = false;
    if (!GLBackend::Ready()) return false;
    // The screen is drawn when someone looks at it; cameras that draw into textures always are.
    auto* context = GraphicsDevice::context();
    const bool screen = requested || (context && context->showsFrames()) || !p.screenOnlyWhenWanted;
    std::vector<Camera*> cameras;
    for (auto* camera : Camera::allCameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->renderType == CameraRenderType::Overlay) continue;  // drawn by its base
        if (camera->drawOnRequest) continue;
        if (!camera->targetTexture && !screen) continue;
        cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (screen) GLBackend::ClearScreen();
    for (auto* camera : cameras) {
        RenderCameraSafely(*camera);
        RenderStack(*camera);
    }
    if (screen) {
        // The screen canvases over the cameras' picture.
        GLBackend::DrawUI(CanvasDrawer::Collect());
        GLBackend::FinishScreen();
    }
    ++p.framesDrawn;
    return true;
}

bool RenderPipeline::RenderCamera(Camera& camera) {
    if (!GLBackend::Ready()) return false;
    RenderCameraSafely(camera);
    RenderStack(camera);
    return true;
}

int RenderPipeline::framesDrawn() {
    return P().framesDrawn;
}

void RenderPipeline::SetAsset(std::shared_ptr<RenderPipelineAsset> asset) {
    P().asset = std::move(asset);
}

const std::shared_ptr<RenderPipelineAsset>& RenderPipeline::asset() {
    return P().asset;
}

void RenderPipeline::Reset() {
    P() = PipelineState{};
    ScriptableRenderContext::ReleaseAllTemporaries();
}

}  // namespace engine
