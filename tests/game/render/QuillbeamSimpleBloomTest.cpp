/*
 * Checks a bloom feature by the commands its pass records. Below the effects-level limit the
 * picture goes through one material into a temporary and back to the camera; from the limit on it
 * is first copied and blurred back and forth between two textures, and then composited. The
 * feature copies its settings into the pass on creation, so the tests change them before Run or
 * EnsureCreated. Recorded commands, temporaries and shader globals are shared state, which loops
 * over several cases reset with Clean.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/render/QuillbeamSimpleBloom.h"
#include "game/render/RenderFixture.h"

namespace {

using Game::QuillbeamSimpleBloom;
using Lines = std::vector<std::string>;

class BloomTest : public game_test::RenderTest {
  protected:
    // The materials get different names because a recorded blit shows its material only by name,
    // as in "via composite" or "via noblur". The feature's own name turns up as the name of the
    // command buffer.
    BloomTest() {
        bloom.name = "Bloom";
        bloom.settings.material = std::make_shared<engine::Material>("composite");
        bloom.settings.materialNoBlur = std::make_shared<engine::Material>("noblur");
        bloom.settings._blurMaterial = std::make_shared<engine::Material>("blur");
    }

    // Creates the feature, adds its pass to a camera's renderer and runs it for a frame of the
    // given size.
    void Run(int width, int height) {
        // The feature and the renderer are members, so a second Run in one test reuses both. The
        // count below stays at one because a renderer does not take the same pass twice.
        bloom.EnsureCreated();
        data = Frame(width, height);
        bloom.AddRenderPasses(renderer, data);
        ASSERT_EQ(renderer.passes().size(), 1u);
        renderer.passes()[0]->Execute(context, data);
    }

    QuillbeamSimpleBloom bloom;
    engine::ScriptableRenderer renderer;
    engine::ScriptableRenderContext context;
    engine::RenderingData data;
};

TEST_F(BloomTest, TheSettingDefaultsBlurOncePerFiveThousandthsOfTheHeightFromEffectsLevelTwo) {
    QuillbeamSimpleBloom::Setting s;
    EXPECT_EQ(s.renderPassEvent, engine::RenderPassEvent::BeforeRenderingPostProcessing);
    EXPECT_EQ(s.blurVFXLevelLimit, 2);
    EXPECT_EQ(s.blurDistance, 5.0f);
    EXPECT_EQ(s.blurPasses, 1);
    EXPECT_EQ(s.downSampleDivide, 1);
}

TEST_F(BloomTest, CreationGivesThePassTheSettingsEventAndACopyOfTheValues) {
    bloom.settings.renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    bloom.settings.blurPasses = 3;
    // The value divides the texture size and the offset step, so a zero must not reach the pass.
    bloom.settings.downSampleDivide = 0;  // at least 1
    bloom.EnsureCreated();
    ASSERT_NE(bloom.pass(), nullptr);
    EXPECT_EQ(bloom.pass()->renderPassEvent, engine::RenderPassEvent::AfterRenderingTransparents);
    EXPECT_EQ(bloom.pass()->blurPasses, 3);
    EXPECT_EQ(bloom.pass()->downSampleDivide, 1);
    EXPECT_EQ(bloom.pass()->blurMaterial, bloom.settings._blurMaterial);
    bloom.settings.blurPasses = 7;  // later changes of the setting do not reach the pass
    EXPECT_EQ(bloom.pass()->blurPasses, 3);
}

TEST_F(BloomTest, EveryFrameThePassIsAddedToEachCamerasRendererOnce) {
    bloom.EnsureCreated();
    auto frame = Frame(1080, 1920);
    engine::ScriptableRenderer first, second;
    bloom.AddRenderPasses(first, frame);
    // The second call with the same renderer must leave its list unchanged, while another renderer
    // gets an entry of its own.
    bloom.AddRenderPasses(first, frame);
    bloom.AddRenderPasses(second, frame);
    EXPECT_EQ(first.passes(), (std::vector<engine::ScriptableRenderPass*>{bloom.pass()}));
    EXPECT_EQ(second.passes(), (std::vector<engine::ScriptableRenderPass*>{bloom.pass()}));
}

TEST_F(BloomTest, BelowTheLimitThePictureGoesOnceThroughTheNoBlurMaterialAndNoBlurTextureIsMade) {
    // Both levels lie under the default limit of 2.
    for (int level : {0, 1}) {
        Clean();
        SetEffectsLevel(level);
        Run(1080, 1920);
        EXPECT_EQ(Executed(),
                  (Lines{"get _ScreenTex 1080x1920 depth 0 bilinear",
                         "blit camera > _ScreenTex via noblur", "blit _ScreenTex > camera"}))
            << "level " << level;
        // The lines above already show no "get _BlurTex"; this also rules out a texture left under
        // that name.
        EXPECT_EQ(
            engine::ScriptableRenderContext::Temporary(engine::Shader::PropertyToID("_BlurTex")),
            nullptr);
        EXPECT_EQ(Buffers(), Lines{"Bloom"});
        EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
    }
}

TEST_F(BloomTest, AtTheLimitTheBlurAlternatesBetweenTheTexturesAndAlwaysEndsInTheFirst) {
    // o = 5 x 1920 x 0.001 = 9.6; each step adds 1 / downSampleDivide.
    struct Case {
        int passes;
        Lines blur;
    };
    // Each pass is one blit followed by a larger offset. An odd count gets one more blit back to
    // _BlurTex, with no offset after it: 1 pass makes two blits and ends at 10.6, 2 passes also
    // make two but end at 11.6, and 3 passes make four and end at 12.6. With 0 passes only the
    // starting offset is set.
    const Case cases[] = {
        {0, {"_Offset = 9.6"}},
        {1,
         {"_Offset = 9.6", "blit _BlurTex > _BlurTex2 via blur", "_Offset = 10.6",
          "blit _BlurTex2 > _BlurTex via blur"}},
        {2,
         {"_Offset = 9.6", "blit _BlurTex > _BlurTex2 via blur", "_Offset = 10.6",
          "blit _BlurTex2 > _BlurTex via blur", "_Offset = 11.6"}},
        {3,
         {"_Offset = 9.6", "blit _BlurTex > _BlurTex2 via blur", "_Offset = 10.6",
          "blit _BlurTex2 > _BlurTex via blur", "_Offset = 11.6",
          "blit _BlurTex > _BlurTex2 via blur", "_Offset = 12.6",
          "blit _BlurTex2 > _BlurTex via blur"}},
    };
    SetEffectsLevel(2);
    for (const auto& c : cases) {
        Clean();
        // A new feature for each case, since a pass that already exists would keep the blurPasses
        // it was created with.
        QuillbeamSimpleBloom fresh;
        fresh.name = "Bloom";
        fresh.settings = bloom.settings;
        fresh.settings.blurPasses = c.passes;
        fresh.EnsureCreated();
        auto frame = Frame(1080, 1920);
        // Executes the pass directly, without a renderer, because only the recorded commands
        // matter here.
        fresh.pass()->Execute(context, frame);
        Lines expected = {"get _BlurTex 1080x1920 depth 0 bilinear",
                          "get _BlurTex2 1080x1920 depth 0 bilinear", "blit camera > _BlurTex"};
        expected.insert(expected.end(), c.blur.begin(), c.blur.end());
        expected.insert(expected.end(),
                        {"get _ScreenTex 1080x1920 depth 0 bilinear",
                         "blit camera > _ScreenTex via composite", "blit _ScreenTex > camera"});
        EXPECT_EQ(Executed(), expected) << c.passes << " passes";
        EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
    }
}

TEST_F(BloomTest, TheLastOffsetStaysSetForTheComposite) {
    SetEffectsLevel(2);
    bloom.settings.blurDistance = 2.5f;
    Run(720, 1280);
    // 2.5 x 1280 x 0.001 = 3.2, plus one step.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_Offset")), 4.2f);
}

TEST_F(BloomTest, ADividedResolutionHalvesTheBlurTexturesAndTheOffsetSteps) {
    SetEffectsLevel(2);
    bloom.settings.downSampleDivide = 2;
    bloom.settings.blurPasses = 2;
    // The odd width shows the integer division: 1081 / 2 gives 540, while _ScreenTex keeps the
    // full 1081. The first offset still uses the full height, 5 x 1920 x 0.001 = 9.6, and only the
    // step shrinks to 1 / 2, giving 10.1 and 10.6.
    Run(1081, 1920);
    EXPECT_EQ(
        Executed(),
        (Lines{"get _BlurTex 540x960 depth 0 bilinear", "get _BlurTex2 540x960 depth 0 bilinear",
               "blit camera > _BlurTex", "_Offset = 9.6", "blit _BlurTex > _BlurTex2 via blur",
               "_Offset = 10.1", "blit _BlurTex2 > _BlurTex via blur", "_Offset = 10.6",
               "get _ScreenTex 1081x1920 depth 0 bilinear",
               "blit camera > _ScreenTex via composite", "blit _ScreenTex > camera"}));
}

TEST_F(BloomTest, AHigherLimitKeepsTheTopLevelUnblurred) {
    SetEffectsLevel(2);
    bloom.settings.blurVFXLevelLimit = 3;
    Run(1080, 1920);
    // On the path without blur the second line is the blit into _ScreenTex; with blur it would be
    // "get _BlurTex2".
    EXPECT_EQ(Executed().at(1), "blit camera > _ScreenTex via noblur");
}

TEST_F(BloomTest, TheTemporariesAreGlobalTexturesUntilTheCleanUpReleasesThem) {
    SetEffectsLevel(2);
    // Counted as a difference, so the test does not depend on temporaries that were in use before
    // it.
    const int before = engine::RenderTexture::temporariesInUse();
    Run(1080, 1920);
    const int blurTex = engine::Shader::PropertyToID("_BlurTex");
    auto texture = engine::ScriptableRenderContext::Temporary(blurTex);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1080);
    EXPECT_EQ(texture->depth(), 0);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
    // Getting the temporary also makes it the global texture of that name, which is how a shader
    // can sample it without the material being given it.
    auto global = engine::Shader::GetGlobalTexture(blurTex);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<engine::RenderTexture>>(global));
    EXPECT_EQ(std::get<std::shared_ptr<engine::RenderTexture>>(global), texture);
    // The three are _BlurTex, _BlurTex2 and _ScreenTex.
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before + 3);

    // Forgets the commands of the frame but keeps its textures, so the lines below are the
    // releases alone.
    engine::ScriptableRenderContext::ClearRecorded();
    Cleanup(*bloom.pass(), context);
    EXPECT_EQ(Executed(), (Lines{"release _ScreenTex", "release _BlurTex", "release _BlurTex2"}));
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before);
    for (const char* name : {"_ScreenTex", "_BlurTex", "_BlurTex2"}) {
        EXPECT_EQ(engine::ScriptableRenderContext::Temporary(engine::Shader::PropertyToID(name)),
                  nullptr)
            << name;
    }
}

}  // namespace
