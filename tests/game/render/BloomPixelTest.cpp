#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "game/render/GameRenderPipeline.h"
#include "game/render/QuillbeamSimpleBloom.h"
#include "game/render/RenderFixture.h"

namespace {

using engine::Color;

// The game's bloom drawn by the GPU with the shipped shaders. A 200 x 200 picture has a blur
// reach of o = 5 x 200 x 0.001 = 1 texel: the first step averages the four diagonal neighbours
// at 1 texel, the extra step of the odd pass count at 2 texels. A single white texel therefore
// leaves a quarter of a quarter (1/16) on its diagonal neighbours at 1 and at 3 texels, and
// nothing on its straight neighbours; the composite adds that at the full bloom colour.
class BloomPixelTest : public game_test::RenderTest {
  protected:
    static constexpr int kSize = 200;

    BloomPixelTest() {
        engine::ScriptableRenderContext::SetRecording(false);
        engine::Shader::SetGlobalColor(engine::Shader::PropertyToID("GlobalBloomColor"),
                                       Color::White());
        scene = E().CreateScene("Game");
        auto* go = engine::GameObject::Create("Camera", scene);
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kSize / 2.0f);  // one world unit per pixel
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
        target = std::make_shared<engine::RenderTexture>(kSize, kSize, 0);
        camera->targetTexture = target;
    }
    // The OpenGL device is kept for the next test.
    ~BloomPixelTest() override { engine::RenderPipeline::Reset(); }

    void SetUp() override {
        ASSERT_TRUE(engine::GraphicsDevice::Ensure().ok()) << "this machine has no OpenGL";
    }
    // A shader that falls back is said once per device: whichever test draws with it first
    // sees it.
    void TearDown() override {
        EXPECT_FALSE(log.sink->Contains("drawn with the plain shader", engine::LogLevel::Error))
            << ::testing::PrintToString(log.sink->Messages(engine::LogLevel::Error));
    }

    // The game's bloom with its shaders, blurring at full size: the spread checked below is that
    // of one blur step over whole texels.
    static std::shared_ptr<engine::RenderPipelineAsset> FullSizeAsset() {
        auto asset = Game::GameRenderPipeline::CreateAsset();
        std::dynamic_pointer_cast<Game::QuillbeamSimpleBloom>(asset->rendererFeatures[0])
            ->settings.downSampleDivide = 1;
        return asset;
    }
    std::shared_ptr<Game::QuillbeamSimpleBloom> GameBloom() {
        return std::dynamic_pointer_cast<Game::QuillbeamSimpleBloom>(
            FullSizeAsset()->rendererFeatures[0]);
    }

    // Runs the game's bloom once over the camera's picture, as the pipeline does at its event.
    void Bloom(Game::QuillbeamSimpleBloom& bloom) {
        bloom.EnsureCreated();
        engine::ScriptableRenderContext context(camera);
        engine::ScriptableRenderer renderer;
        auto data = Frame(kSize, kSize);
        data.cameraData.camera = camera;
        bloom.AddRenderPasses(renderer, data);
        renderer.passes().at(0)->Execute(context, data);
        Cleanup(*renderer.passes()[0], context);
    }

    float Red(int x, int y) const { return target->GetPixel(x, y).r; }

    // Checks the spread around the white texel at (x, y).
    void ExpectSpread(int x, int y) {
        EXPECT_NEAR(Red(x, y), 1.0f, 0.01f);
        for (int dx : {-1, 1}) {
            for (int dy : {-1, 1}) {
                EXPECT_NEAR(Red(x + dx, y + dy), 1.0f / 16, 0.012f) << dx << "," << dy;
                EXPECT_NEAR(Red(x + 3 * dx, y + 3 * dy), 1.0f / 16, 0.012f) << dx << "," << dy;
            }
        }
        EXPECT_LT(Red(x + 1, y), 0.01f);
        EXPECT_LT(Red(x, y - 1), 0.01f);
        EXPECT_LT(Red(x + 2, y + 2), 0.01f);
        EXPECT_LT(Red(x + 10, y + 10), 0.01f);
    }
    void ExpectNoSpread(int x, int y) {
        EXPECT_NEAR(Red(x, y), 1.0f, 0.01f);
        for (int dx : {-1, 1}) {
            for (int dy : {-1, 1}) {
                EXPECT_LT(Red(x + dx, y + dy), 0.01f) << dx << "," << dy;
                EXPECT_LT(Red(x + 3 * dx, y + 3 * dy), 0.01f) << dx << "," << dy;
            }
        }
    }

    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> target;
};

TEST_F(BloomPixelTest, AtTheBlurLevelASingleBrightTexelSpreadsIntoItsDiagonalNeighbours) {
    SetEffectsLevel(2);
    target->Fill(Color::Black());
    target->SetPixel(100, 100, Color::White());
    auto bloom = GameBloom();
    Bloom(*bloom);
    ExpectSpread(100, 100);
}

TEST_F(BloomPixelTest, BelowTheBlurLevelThePictureIsUnchanged) {
    for (int level : {0, 1}) {
        SetEffectsLevel(level);
        target->Fill(Color::Black());
        target->SetPixel(100, 100, Color::White());
        auto bloom = GameBloom();
        Bloom(*bloom);
        ExpectNoSpread(100, 100);
    }
}

TEST_F(BloomPixelTest, WithoutABloomColourTheBlurAddsNothing) {
    engine::Shader::SetGlobalColor(engine::Shader::PropertyToID("GlobalBloomColor"),
                                   Color::Clear());
    SetEffectsLevel(2);
    target->Fill(Color::Black());
    target->SetPixel(100, 100, Color::White());
    auto bloom = GameBloom();
    Bloom(*bloom);
    ExpectNoSpread(100, 100);
}

// The whole frame: the game's pipeline asset installed, a camera drawing a white square of one
// pixel into its texture; the bloom runs before post-processing.
TEST_F(BloomPixelTest, InADrawnFrameTheBrightPixelOfTheCamerasPictureBlooms) {
    auto* quad = engine::GameObject::Create("Quad", scene);
    auto mesh = std::make_shared<engine::Mesh>("pixel");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetColors({Color::White(), Color::White(), Color::White(), Color::White()});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    quad->AddComponent<engine::MeshFilter>()->mesh = mesh;
    quad->AddComponent<engine::MeshRenderer>();
    engine::RenderPipeline::SetAsset(FullSizeAsset());
    const auto at = camera->WorldToScreenPoint({0.5f, 0.5f, 0.0f});
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));

    SetEffectsLevel(2);
    ASSERT_TRUE(engine::RenderPipeline::RenderFrame());
    ExpectSpread(x, y);

    SetEffectsLevel(0);
    ASSERT_TRUE(engine::RenderPipeline::RenderFrame());
    ExpectNoSpread(x, y);

    // The game's own asset blurs at half size: the glow reaches past the pixel's neighbours.
    engine::RenderPipeline::SetAsset(Game::GameRenderPipeline::CreateAsset());
    SetEffectsLevel(2);
    ASSERT_TRUE(engine::RenderPipeline::RenderFrame());
    EXPECT_NEAR(Red(x, y), 1.0f, 0.01f);
    float glow = 0;
    for (int d = 1; d <= 4; ++d) glow += Red(x - d, y - d) + Red(x + d, y + d);
    EXPECT_GT(glow, 0.05f);
    EXPECT_LT(Red(x + 12, y + 12), 0.01f);
    SetEffectsLevel(0);
    ASSERT_TRUE(engine::RenderPipeline::RenderFrame());
    ExpectNoSpread(x, y);
}

// The floor's reflection material shows _ReflectionTex where the fragment is on the screen:
// a texture whose left half is red and right half green reads red on the left of the picture.
TEST_F(BloomPixelTest, TheReflectionMaterialSamplesItsTextureInScreenSpace) {
    auto* floor = engine::GameObject::Create("Floor", scene);
    auto mesh = std::make_shared<engine::Mesh>("floor");
    mesh->SetVertices({{-100, -100, 0}, {100, -100, 0}, {-100, 100, 0}, {100, 100, 0}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    floor->AddComponent<engine::MeshFilter>()->mesh = mesh;
    auto* renderer = floor->AddComponent<engine::MeshRenderer>();
    renderer->material = std::make_shared<engine::Material>(
        engine::Shader::Find(Game::GameRenderPipeline::kReflectionShader));
    auto reflection = std::make_shared<engine::RenderTexture>(2, 1, 0);
    reflection->filterMode = engine::FilterMode::Point;
    reflection->SetPixel(0, 0, Color(1, 0, 0, 1));
    reflection->SetPixel(1, 0, Color(0, 1, 0, 1));
    renderer->material->SetTexture("_ReflectionTex", reflection);
    ASSERT_TRUE(engine::RenderPipeline::RenderFrame());
    for (int y : {20, 100, 180}) {
        EXPECT_EQ(target->GetPixel(50, y), Color(1, 0, 0, 1)) << y;
        EXPECT_EQ(target->GetPixel(150, y), Color(0, 1, 0, 1)) << y;
    }
}

}  // namespace
