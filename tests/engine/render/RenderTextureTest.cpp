#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/GLBackend.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::RenderTexture;
using engine::RenderTextureDescriptor;

class RenderTextureTest : public testing_support::RenderTest {};

TEST_F(RenderTextureTest, RefusesSizesOutsideTheLimits) {
    const int max = engine::Texture2D::kMaxSize;
    for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 1}, {max + 1, 1}, {1, max + 1}}) {
        EXPECT_THROW(RenderTexture(w, h, 0), std::invalid_argument) << w << "x" << h;
        EXPECT_THROW(RenderTexture(RenderTextureDescriptor(w, h)), std::invalid_argument);
    }
    EXPECT_NO_THROW(RenderTexture(1, max, 0));
}

TEST_F(RenderTextureTest, PixelsSetInMemoryReachTheGpuAndWhatTheGpuDrewIsReadBack) {
    auto source = std::make_shared<RenderTexture>(4, 4, 0);
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    source->Fill(Color(0, 0, 1, 1));
    source->SetPixel(1, 2, Color(1, 0, 0, 1));
    ASSERT_TRUE(engine::GLBackend::Blit(*source, *copy, nullptr));
    EXPECT_EQ(copy->GetPixel(1, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(copy->GetPixel(3, 3), Color(0, 0, 1, 1));
    // A change in memory after the GPU drew goes up again before the next copy.
    copy->SetPixel(0, 0, Color(0, 1, 0, 1));
    ASSERT_TRUE(engine::GLBackend::Blit(*copy, *source, nullptr));
    EXPECT_EQ(source->GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(source->GetPixel(1, 2), Color(1, 0, 0, 1));
    // A texture copied onto itself keeps its picture.
    ASSERT_TRUE(engine::GLBackend::Blit(*source, *source, nullptr));
    EXPECT_EQ(source->GetPixel(1, 2), Color(1, 0, 0, 1));
}

TEST_F(RenderTextureTest, TemporariesAreReusedByShapeAndSeenAsGlobalTexturesWhileHeld) {
    auto a = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 8));
    RenderTexture::ReleaseTemporary(a);
    auto b = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 8));
    EXPECT_EQ(a, b);
    auto c = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 4));
    EXPECT_NE(b, c);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 2);

    const int id = engine::Shader::PropertyToID("_TestTemporary");
    engine::CommandBuffer cmd("test");
    cmd.GetTemporaryRT(id, 0, -3);  // sizes below 1 count as 1
    engine::ScriptableRenderContext context;
    context.ExecuteCommandBuffer(cmd);
    auto held = engine::ScriptableRenderContext::Temporary(id);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->width(), 1);
    EXPECT_EQ(std::get<std::shared_ptr<RenderTexture>>(engine::Shader::GetGlobalTexture(id)), held);
    cmd.Clear();
    cmd.ReleaseTemporaryRT(id);
    context.ExecuteCommandBuffer(cmd);
    EXPECT_EQ(engine::ScriptableRenderContext::Temporary(id), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(engine::Shader::GetGlobalTexture(id)));
}

// A pass that asks for a texture larger than any the engine makes.
class OversizePass : public engine::ScriptableRenderPass {
  public:
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData&) override {
        engine::CommandBuffer cmd("Oversize");
        cmd.GetTemporaryRT(engine::Shader::PropertyToID("_Huge"), engine::Texture2D::kMaxSize + 1,
                           4);
        context.ExecuteCommandBuffer(cmd);
    }
};
class OversizeFeature : public engine::ScriptableRendererFeature {
  public:
    void Create() override { ++created; }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) override {
        renderer.EnqueuePass(&pass);
    }
    OversizePass pass;
    int created = 0;
};

TEST_F(RenderTextureTest, ACameraWhosePassAsksForAnImpossibleTextureIsSaidAndTheFrameGoesOn) {
    auto feature = std::make_shared<OversizeFeature>();
    auto asset = std::make_shared<engine::RenderPipelineAsset>();
    asset->rendererFeatures.push_back(feature);
    engine::RenderPipeline::SetAsset(asset);
    auto* broken = engine::GameObject::Create("Broken")->AddComponent<engine::Camera>();
    broken->backgroundColor = Color(1, 0, 0, 1);
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(feature->created, 1);
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 2);
    EXPECT_EQ(log.sink->Count("Camera \"Broken\" was not drawn"), 2u);
    // The camera had cleared its target before the pass failed.
    EXPECT_EQ(engine::ScreenPixels::GetPixel(3, 3), Color(1, 0, 0, 1));
}

}  // namespace
