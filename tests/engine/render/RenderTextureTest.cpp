/*
 * Draws small pictures through the GL backend and reads them back pixel by pixel, to check that a
 * texture's copy in memory and its copy on the GPU stay in step. Other tests take temporaries and
 * command buffers from their pools and watch the counts of those still out. Whole frames are drawn
 * with DrawFrame from the base fixture, while the UI tests call the backend directly in the order
 * clear, draw, finish before they read ScreenPixels. Pixel rows count from the bottom, and odd
 * positions are chosen so that a flipped picture would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/ui/UIBatch.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::RenderTexture;
using engine::RenderTextureDescriptor;

// Adds nothing of its own; DrawFrame and the log sink come from the base fixture.
class RenderTextureTest : public testing_support::RenderTest {};

TEST_F(RenderTextureTest, RefusesSizesOutsideTheLimits) {
    const int max = engine::Texture2D::kMaxSize;
    // Each side is tried below and above its range, with the other side valid, so neither check
    // can hide behind the other.
    for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-1, 1}, {max + 1, 1}, {1, max + 1}}) {
        EXPECT_THROW(RenderTexture(w, h, 0), std::invalid_argument) << w << "x" << h;
        EXPECT_THROW(RenderTexture(RenderTextureDescriptor(w, h)), std::invalid_argument);
    }
    // The limit itself is allowed. The other side is 1 to keep the texture small.
    EXPECT_NO_THROW(RenderTexture(1, max, 0));
}

TEST_F(RenderTextureTest, PixelsSetInMemoryReachTheGpuAndWhatTheGpuDrewIsReadBack) {
    auto source = std::make_shared<RenderTexture>(4, 4, 0);
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    source->Fill(Color(0, 0, 1, 1));
    source->SetPixel(1, 2, Color(1, 0, 0, 1));
    ASSERT_TRUE(engine::GLBackend::Blit(*source, *copy, nullptr));
    // The copy's memory was never written, so this value must come from the GPU. A copy turned
    // upside down would have the red at row 1 (3 - 2) instead.
    EXPECT_EQ(copy->GetPixel(1, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(copy->GetPixel(3, 3), Color(0, 0, 1, 1));
    // A change in memory after the GPU drew goes up again before the next copy.
    copy->SetPixel(0, 0, Color(0, 1, 0, 1));
    // The direction is now reversed, onto a texture whose memory still holds the older picture.
    // Green at (0, 0) shows that the late SetPixel was uploaded; red at (1, 2) shows that it
    // changed the picture read back rather than replacing it.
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
    // The same object comes back because it was released and the size matches. Another height,
    // below, needs another texture.
    EXPECT_EQ(a, b);
    auto c = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 4));
    EXPECT_NE(b, c);
    // Two and not three: a and b are one texture, and c is the other.
    EXPECT_EQ(RenderTexture::temporariesInUse(), 2);

    const int id = engine::Shader::PropertyToID("_TestTemporary");
    engine::CommandBuffer cmd("test");
    cmd.GetTemporaryRT(id, 0, -3);  // sizes below 1 count as 1
    engine::ScriptableRenderContext context;
    // The temporary is looked up only after the context has run the recorded commands.
    context.ExecuteCommandBuffer(cmd);
    auto held = engine::ScriptableRenderContext::Temporary(id);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->width(), 1);
    // std::get throws if the global holds another kind of texture, so this checks the kind as well
    // as the object.
    EXPECT_EQ(std::get<std::shared_ptr<RenderTexture>>(engine::Shader::GetGlobalTexture(id)), held);
    // Without this the second run would repeat the request recorded above before it released
    // anything.
    cmd.Clear();
    cmd.ReleaseTemporaryRT(id);
    context.ExecuteCommandBuffer(cmd);
    EXPECT_EQ(engine::ScriptableRenderContext::Temporary(id), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(engine::Shader::GetGlobalTexture(id)));
}

// A pass that asks for a texture larger than any the engine makes.
// It holds a temporary of its own first, which its clean-up gives back.
class OversizePass : public engine::ScriptableRenderPass {
  public:
    // The order matters: the small temporary is already held when the request one pixel over the
    // limit fails, so there is something for the clean-up to give back.
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData&) override {
        engine::CommandBuffer cmd("Oversize");
        cmd.GetTemporaryRT(engine::Shader::PropertyToID("_Held"), 4, 4);
        cmd.GetTemporaryRT(engine::Shader::PropertyToID("_Huge"), engine::Texture2D::kMaxSize + 1,
                           4);
        context.ExecuteCommandBuffer(cmd);
    }
    // Releases only the first temporary, as the second was never made. The counter lets the test
    // see that clean-up ran although Execute failed.
    void OnCameraCleanup(engine::CommandBuffer& cmd) override {
        ++cleanups;
        cmd.ReleaseTemporaryRT(engine::Shader::PropertyToID("_Held"));
    }
    int cleanups = 0;
};
class OversizeFeature : public engine::ScriptableRendererFeature {
  public:
    // Counted to show that the feature is set up once, not once a frame.
    void Create() override { ++created; }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) override {
        // The renderer is given the address of a member, so the feature must outlive the frame.
        // The same pass serves both frames, which lets its counter add up to 2.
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
    // The second frame shows that the first failure left the pipeline able to go on.
    DrawFrame();
    EXPECT_EQ(feature->created, 1);
    // A frame counts as drawn even though its only camera failed.
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 2);
    EXPECT_EQ(log.sink->Count("Camera \"Broken\" was not drawn"), 2u);
    // The failed camera still cleaned up: nothing it took is held.
    EXPECT_EQ(feature->pass.cleanups, 2);
    EXPECT_EQ(engine::ScriptableRenderContext::Temporary(engine::Shader::PropertyToID("_Held")),
              nullptr);
    // Command buffers taken for the failed camera must go back to their pool too.
    EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
    // The camera had cleared its target before the pass failed.
    EXPECT_EQ(engine::ScreenPixels::GetPixel(3, 3), Color(1, 0, 0, 1));
}

}  // namespace

namespace {

TEST_F(RenderTextureTest, ABlitThroughAMaterialDrawsTheSourceThroughItsShader) {
    auto source = std::make_shared<RenderTexture>(8, 8, 0);
    source->Fill(Color(1, 1, 1, 1));
    // A red block of 2 x 2 texels, large enough for the filtered read from the screen further down
    // to meet nothing but red.
    for (int y : {5, 6})
        for (int x : {2, 3}) source->SetPixel(x, y, Color(1, 0, 0, 1));
    // The plain shader tints the source with the material's colour.
    engine::Material tint("tint");
    tint.SetColor(Color(0, 1, 0, 1));
    auto target = std::make_shared<RenderTexture>(8, 8, 0);
    ASSERT_TRUE(engine::Graphics::Blit(source, target, &tint));
    // Source and tint are multiplied channel by channel: white times green is green, while red
    // times green leaves black.
    EXPECT_EQ(target->GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(target->GetPixel(2, 5), Color(0, 0, 0, 1));
    // Onto the screen (64 x 48): the source stretched over it (8 x 6 pixels a texel, filtered),
    // read through ScreenPixels. (24, 36) lies between the centres of the red texels.
    ASSERT_TRUE(engine::Graphics::Blit(source, nullptr));
    EXPECT_EQ(engine::ScreenPixels::GetPixel(1, 1), Color(1, 1, 1, 1));
    // Pixel centre (24.5, 36.5) divided by 8 and 6 is about (3.06, 6.08) in texels, between the
    // centres 2.5 and 3.5 across and 5.5 and 6.5 up. All four texels blended there are red.
    EXPECT_EQ(engine::ScreenPixels::GetPixel(24, 36), Color(1, 0, 0, 1));
    // A missing source is refused with false, while a missing target means the screen.
    EXPECT_FALSE(engine::Graphics::Blit(nullptr, target));
}

TEST_F(RenderTextureTest, TheScreensPngReadsBackToThePixelsDrawn) {
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    cam->rect = {0.25f, 0.5f, 0.5f, 0.5f};  // the upper middle: the rest stays black
    DrawFrame();
    auto png = engine::ScreenPixels::EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // The size is only a start; LoadImage must change it to the picture's.
    engine::Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.width(), 64);
    ASSERT_EQ(decoded.height(), 48);
    // Differences are counted and checked once, so a broken picture gives one failure rather than
    // up to 3072.
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (decoded.GetPixel(x, y) != engine::ScreenPixels::GetPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // The camera's rect covers x 16 to 47 and y 24 to 47, so this pixel is inside it. The colour
    // is quantized first because the screen stores 8 bits a channel and the comparison is exact.
    EXPECT_EQ(decoded.GetPixel(32, 40),
              engine::Quantize(cam->backgroundColor, engine::TextureFormat::RGBA32));
    // One pixel below the camera's rect and one to the left of it, both untouched by its
    // background.
    EXPECT_EQ(decoded.GetPixel(32, 10), Color(0, 0, 0, 1));
    EXPECT_EQ(decoded.GetPixel(4, 40), Color(0, 0, 0, 1));
}

}  // namespace

namespace {

TEST_F(RenderTextureTest, ATemporaryGivenBackTwiceIsHandedOutOnlyOnce) {
    auto a = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 8));
    RenderTexture::ReleaseTemporary(a);
    // If the pool listed the texture twice, the two requests below would share one texture and
    // draw over each other.
    RenderTexture::ReleaseTemporary(a);
    // The second release must not be counted, or the number would drop to -1.
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    auto first = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 8));
    auto second = RenderTexture::GetTemporary(RenderTextureDescriptor(8, 8));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(RenderTexture::temporariesInUse(), 2);
}

TEST_F(RenderTextureTest, ACommandBufferGivenBackTwiceIsHandedOutOnlyOnce) {
    auto buffer = engine::CommandBufferPool::Get("a");
    engine::CommandBufferPool::Release(buffer);
    engine::CommandBufferPool::Release(buffer);
    EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
    auto first = engine::CommandBufferPool::Get("b");
    auto second = engine::CommandBufferPool::Get("c");
    EXPECT_NE(first.get(), second.get());
    // A buffer from the pool carries the name of the latest request, not the "a" it was first
    // taken under.
    EXPECT_EQ(first->name, "b");
    EXPECT_EQ(engine::CommandBufferPool::outstanding(), 2);
}

TEST_F(RenderTextureTest, PixelsInMemoryReachANewDeviceAfterTheOldOneWent) {
    auto source = std::make_shared<RenderTexture>(4, 4, 0);
    source->SetPixel(1, 2, Color(1, 0, 0, 1));
    auto copy = std::make_shared<RenderTexture>(4, 4, 0);
    ASSERT_TRUE(engine::GLBackend::Blit(*source, *copy, nullptr));
    ASSERT_EQ(copy->GetPixel(1, 2), Color(1, 0, 0, 1));
    // The first blit had already put the source on the GPU. With that device gone, the source must
    // be uploaded again from memory, not taken as still up to date.
    engine::GraphicsDevice::Shutdown();
    auto later = std::make_shared<RenderTexture>(4, 4, 0);
    ASSERT_TRUE(engine::GLBackend::Blit(*source, *later, nullptr));
    EXPECT_EQ(later->GetPixel(1, 2), Color(1, 0, 0, 1));
    // Pixels that were never set stay transparent through the upload and the copy.
    EXPECT_EQ(later->GetPixel(0, 0), Color::Clear());
}

}  // namespace

namespace {

TEST_F(RenderTextureTest, UiWithoutATextureDrawsItsColoursWhateverGlobalMainTextureIsSet) {
    // A global "_MainTex" (a temporary of that name, say) is no texture of the UI's.
    auto black = std::make_shared<engine::Texture2D>(1, 1);
    black->SetPixel(0, 0, Color(0, 0, 0, 1));
    black->Apply();
    engine::Shader::SetGlobalTexture(engine::Shader::PropertyToID("_MainTex"), black);
    engine::UIBatch batch;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {16.0f, 0.0f}, {16.0f, 16.0f}, {0.0f, 16.0f}})
        batch.vertices.push_back({{x, y}, {0, 0}, Color(1, 1, 0, 1)});
    // Two triangles share the diagonal from corner 0 to corner 2 and cover the 16 x 16 square.
    batch.indices = {0, 1, 2, 0, 2, 3};
    engine::GLBackend::ClearScreen();
    engine::GLBackend::DrawUI({batch});
    engine::GLBackend::FinishScreen();
    // The batch names no texture. Were the black global one used instead, it would turn this
    // yellow to black.
    EXPECT_EQ(engine::ScreenPixels::GetPixel(8, 8), Color(1, 1, 0, 1));
    EXPECT_EQ(engine::ScreenPixels::GetPixel(40, 30), Color(0, 0, 0, 1));
}

}  // namespace

namespace {

TEST_F(RenderTextureTest, AFloatTextureResizedWithoutApplyDrawsAsItReadsTransparent) {
    // Drawn first after the resize: what the GPU gets is the uploaded copy, at its old size.
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBAFloat);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color(1, 0, 0, 1));
    // Puts the 2 x 2 red picture in the uploaded copy. The resize that follows has no Apply, so
    // memory and uploaded copy now differ in size.
    texture->Apply();
    texture->Resize(256, 256);
    ASSERT_EQ(texture->GetUploadedPixel(1, 1), Color::Clear());
    engine::UIBatch batch;
    batch.texture = texture;
    // The square covers the whole 64 x 48 screen, and dividing by the screen's size runs the uvs
    // from 0 to 1.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {64.0f, 0.0f}, {64.0f, 48.0f}, {0.0f, 48.0f}})
        batch.vertices.push_back({{x, y}, {x / 64.0f, y / 48.0f}, Color(1, 1, 1, 1)});
    batch.indices = {0, 1, 2, 0, 2, 3};
    engine::GLBackend::ClearScreen();
    engine::GLBackend::DrawUI({batch});
    engine::GLBackend::FinishScreen();
    // A transparent texture leaves the cleared black as it was. Red at one of these points would
    // mean the old picture was still drawn.
    for (auto [x, y] : {std::pair{1, 1}, {32, 24}, {62, 46}})
        EXPECT_EQ(engine::ScreenPixels::GetPixel(x, y), Color(0, 0, 0, 1)) << x << "," << y;
}

}  // namespace
