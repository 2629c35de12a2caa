/*
 * Checks two render features that copy the camera picture into a named temporary texture, and the
 * static flag that decides whether the second one copies. The grab tests set a feature's name and
 * settings, then let Run create its pass, queue it and execute it, and compare the recorded
 * commands as lines of text. The switch tests put particle systems into a scene, step the engine
 * and read the flag after the step. The settings must be in place before the first Run, because
 * the pass takes them when it is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/render/Grab.h"
#include "game/render/RefractionSwitch.h"
#include "game/render/RenderFixture.h"

namespace {

using Game::Grab;
using Game::Grab_RefractionLimit;
using Game::RefractionSwitch;
using Lines = std::vector<std::string>;

class GrabTest : public game_test::RenderTest {
  protected:
    // Each call uses a new renderer, so the count of one pass holds for this call alone, even when
    // the same feature runs twice. A failed ASSERT here leaves only this helper, and the calling
    // test goes on.
    void Run(Grab& feature, int width, int height) {
        feature.EnsureCreated();
        auto data = Frame(width, height);
        engine::ScriptableRenderer renderer;
        feature.AddRenderPasses(renderer, data);
        ASSERT_EQ(renderer.passes().size(), 1u);
        renderer.passes()[0]->Execute(context, data);
    }
    // Kept as a member so that a test can hand the same context to Cleanup after Run.
    engine::ScriptableRenderContext context;
};

TEST_F(GrabTest, ThePictureIsCopiedIntoATextureNamedAfterTheFeatureAtTheDividedSize) {
    struct Case {
        int divide;
        Lines expected;
    };
    const Case cases[] = {
        {1, {"get _GrabTexture 1080x1920 depth 0 bilinear", "blit camera > _GrabTexture"}},
        {2, {"get _GrabTexture 540x960 depth 0 bilinear", "blit camera > _GrabTexture"}},
        {3, {"get _GrabTexture 360x640 depth 0 bilinear", "blit camera > _GrabTexture"}},
    };
    for (const auto& c : cases) {
        // Without this the lines and the texture of the case before would still be there, and
        // Executed() would return both runs.
        Clean();
        Grab grab;
        grab.name = "_GrabTexture";
        grab.settings.downSampleDivide = c.divide;
        Run(grab, 1080, 1920);
        EXPECT_EQ(Executed(), c.expected) << c.divide;
        EXPECT_EQ(Buffers(), Lines{"_GrabTexture"});
        EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
        auto texture = engine::ScriptableRenderContext::Temporary(
            engine::Shader::PropertyToID("_GrabTexture"));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 1080 / c.divide);
    }
}

TEST_F(GrabTest, TheDefaultsRunBeforePostProcessingAtFullSize) {
    Grab grab;
    EXPECT_EQ(grab.settings.renderPassEvent,
              engine::RenderPassEvent::BeforeRenderingPostProcessing);
    EXPECT_EQ(grab.settings.downSampleDivide, 1);
    // Set before EnsureCreated, which hands the event on to the pass.
    grab.settings.renderPassEvent = engine::RenderPassEvent::AfterRenderingOpaques;
    grab.EnsureCreated();
    EXPECT_EQ(grab.pass()->renderPassEvent, engine::RenderPassEvent::AfterRenderingOpaques);
    EXPECT_EQ(grab.pass()->name(), "_GrabTexture");
}

TEST_F(GrabTest, TheCleanUpReleasesTheTexture) {
    const int before = engine::RenderTexture::temporariesInUse();
    Grab grab;
    grab.name = "_Grabbed";
    Run(grab, 64, 32);
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before + 1);
    // Drops the "get" and "blit" lines of the run, so that the release is the only line left to
    // compare.
    engine::ScriptableRenderContext::ClearRecorded();
    Cleanup(*grab.pass(), context);
    EXPECT_EQ(Executed(), Lines{"release _Grabbed"});
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before);
    EXPECT_EQ(engine::ScriptableRenderContext::Temporary(engine::Shader::PropertyToID("_Grabbed")),
              nullptr);
}

TEST_F(GrabTest, TheRefractionGrabDoesNothingWhileNoRefractionEffectShows) {
    Grab_RefractionLimit grab;
    grab.name = "_GrabTexture_Refraction";
    RefractionSwitch::isShow = false;
    // Run still demands one queued pass with the flag off, so the flag has to be tested when the
    // pass executes, not when it is added.
    Run(grab, 1080, 1920);
    EXPECT_TRUE(Executed().empty());
    EXPECT_EQ(engine::CommandBufferPool::outstanding(), 0);
    Cleanup(*grab.pass(), context);  // still releases the name
    EXPECT_EQ(Executed(), Lines{"release _GrabTexture_Refraction"});

    engine::ScriptableRenderContext::ClearRecorded();
    RefractionSwitch::isShow = true;
    // The first Run already created the pass with a divisor of 1, so the size stays 1080x1920; a
    // divisor of 4 would give 270x480.
    grab.settings.downSampleDivide = 4;  // read at creation only
    Run(grab, 1080, 1920);
    EXPECT_EQ(Executed(), (Lines{"get _GrabTexture_Refraction 1080x1920 depth 0 bilinear",
                                 "blit camera > _GrabTexture_Refraction"}));
}

class RefractionSwitchTest : public game_test::GameTest {
  protected:
    RefractionSwitchTest() { scene = E().CreateScene("Game"); }
    // Makes an object that carries both the particle system and the switch, and returns the
    // particles without playing them, so the test chooses when the effect starts.
    engine::ParticleSystem* Effect(const char* name) {
        auto* go = engine::GameObject::Create(name, scene);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        go->AddComponent<RefractionSwitch>();
        return particles;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(RefractionSwitchTest, ShowsWhileAnEffectPlaysAndStopsShowingWhenItStops) {
    auto* effect = Effect("Refraction");
    E().Step(1.0f / 60);
    EXPECT_FALSE(RefractionSwitch::isShow);
    effect->Play();
    E().Step(1.0f / 60);
    EXPECT_TRUE(RefractionSwitch::isShow);
    effect->Stop();
    E().Step(1.0f / 60);
    EXPECT_FALSE(RefractionSwitch::isShow);
}

TEST_F(RefractionSwitchTest, AnEffectThatEndsByItselfStopsTheShow) {
    auto* effect = Effect("Refraction");
    effect->duration = 0.1f;
    effect->Play();
    E().Step(1.0f / 60);
    EXPECT_TRUE(RefractionSwitch::isShow);
    // Together with the step above this makes 11 steps, about 0.18 s, which is well past the
    // duration of 0.1 s.
    for (int i = 0; i < 10; ++i) E().Step(1.0f / 60);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(RefractionSwitch::isShow);
}

TEST_F(RefractionSwitchTest, AnIdleEffectDoesNotHideAnotherThatPlays) {
    Effect("Idle");  // never played: reports no stop
    auto* playing = Effect("Playing");
    playing->loop = true;
    playing->Play();
    // Several steps, since the idle switch could clear the flag on a later frame than the first.
    for (int i = 0; i < 3; ++i) {
        E().Step(1.0f / 60);
        EXPECT_TRUE(RefractionSwitch::isShow) << i;
    }
}

}  // namespace
