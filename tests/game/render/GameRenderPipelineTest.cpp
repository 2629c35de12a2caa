/*
 * Checks the render features at three depths: the asset on its own, the shader files on disk, and
 * the game scene running in the engine. The first two tests need no scene, while the last two use
 * the fixture's engine. The effects test goes furthest: it loads the scene, fills the fixture's
 * app and run pointers itself, then steps frames until the switched objects change.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "game/GameSceneFixture.h"
#include "game/render/GameRenderPipeline.h"
#include "game/render/Grab.h"
#include "game/render/QuillbeamSimpleBloom.h"
#include "game/render/VFXLevelSwitch.h"

namespace {

using Game::GameRenderPipeline;
using Game::MainGamePlayData;
using QuillbeamGames::GameSystem::ApplicationController;

TEST(GameRenderPipelineTest, TheAssetListsTheBloomThenTheScreenGrabThenTheRefractionGrab) {
    auto asset = GameRenderPipeline::CreateAsset();
    // Stops the test here on a wrong count, since the fixed indexes 0 to 2 below would otherwise
    // read past the end.
    ASSERT_EQ(asset->rendererFeatures.size(), 3u);
    auto* bloom = dynamic_cast<Game::QuillbeamSimpleBloom*>(asset->rendererFeatures[0].get());
    ASSERT_NE(bloom, nullptr);
    ASSERT_NE(bloom->settings.material, nullptr);
    ASSERT_NE(bloom->settings.materialNoBlur, nullptr);
    ASSERT_NE(bloom->settings._blurMaterial, nullptr);
    EXPECT_EQ(bloom->settings.material->shader->name(), "Quillbeam/BloomComposite");
    EXPECT_EQ(bloom->settings.materialNoBlur->shader->name(), "Quillbeam/BloomNoBlur");
    EXPECT_EQ(bloom->settings._blurMaterial->shader->name(), "Quillbeam/Blur");
    EXPECT_EQ(bloom->settings.blurVFXLevelLimit, 2);

    auto* grab = asset->rendererFeatures[1].get();
    EXPECT_NE(dynamic_cast<Game::Grab*>(grab), nullptr);
    // A dynamic_cast also succeeds for derived types, so this second cast is what rules out the
    // refraction grab in slot 1.
    EXPECT_EQ(dynamic_cast<Game::Grab_RefractionLimit*>(grab), nullptr);
    EXPECT_EQ(grab->name, "_GrabTexture");
    auto* refraction = asset->rendererFeatures[2].get();
    EXPECT_NE(dynamic_cast<Game::Grab_RefractionLimit*>(refraction), nullptr);
    EXPECT_EQ(refraction->name, "_GrabTexture_Refraction");
}

TEST(GameRenderPipelineTest, EveryShaderOfTheFeaturesIsInTheContent) {
    for (const char* name :
         {GameRenderPipeline::kBlurShader, GameRenderPipeline::kBloomCompositeShader,
          GameRenderPipeline::kBloomNoBlurShader, GameRenderPipeline::kReflectionShader}) {
        // A slash in a shader name becomes a folder: Quillbeam/Blur would be looked up as
        // Shaders/Quillbeam/Blur.glsl.
        const std::string path = std::string(RIDER_SOURCE_CONTENT) + "/Shaders/" + name + ".glsl";
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
}

class GameSceneRenderTest : public game_test::GameSceneTest {
  protected:
    static void SetLevel(int level) {
        Game::SettingController::SetSetting(Game::SettingController::IntSetting::VFXInt, level);
    }
};

TEST_F(GameSceneRenderTest, TheGameSceneInstallsTheGamesPipeline) {
    // Clears any asset left from before, so that a non-null one below must come from Register; the
    // scene is not loaded here.
    engine::RenderPipeline::Reset();
    Game::GameScene::Register(E(), Game::GameSceneSettings{});
    ASSERT_NE(engine::RenderPipeline::asset(), nullptr);
    EXPECT_EQ(engine::RenderPipeline::asset()->rendererFeatures.size(), 3u);
}

TEST_F(GameSceneRenderTest, TheEffectsLevelIsAppliedAtTheLobbyEntryAndAtTheRunStart) {
    provider->SetInt(MainGamePlayData::firstTimeFlag, 0);
    Game::GameScene::Register(E(), Game::GameSceneSettings{});
    auto* scene = E().LoadScene(Game::GameScene::kName);
    app = ApplicationController::Instance;
    run = Game::GameScene::RunData();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(run, nullptr);

    SetLevel(2);
    auto* holder = engine::GameObject::Create("Switch", scene);
    // Kept inactive until all three slots are filled, so the switch first becomes active with its
    // objects in place.
    holder->SetActive(false);
    auto* s = holder->AddComponent<Game::VFXLevelSwitch>();
    std::array<engine::GameObject*, 3> objs{};
    for (int i = 0; i < 3; ++i) {
        objs[i] = engine::GameObject::Create("Level" + std::to_string(i), scene);
        s->vfxLevelObjs[i].objs.emplace_back(objs[i]);
    }
    holder->SetActive(true);
    auto active = [&] {
        return std::array<bool, 3>{objs[0]->activeSelf(), objs[1]->activeSelf(),
                                   objs[2]->activeSelf()};
    };
    // Objects with an index up to the level are on: level 2 gives all three, level 1 the first
    // two, level 0 the first alone. No frame has been stepped yet.
    EXPECT_EQ(active(), (std::array<bool, 3>{true, true, true}));

    SetLevel(0);  // changed in the settings page: applied at the next lobby entry
    int frames = 0;
    // Object 1 changes in both waits, off for 2 to 0 and on again for 0 to 1, so it marks the
    // moment the level is applied. The cap of 600 frames, 10 simulated seconds, turns a missing
    // change into a failure rather than an endless loop.
    while (frames < 600 && active()[1]) {
        E().Step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(active(), (std::array<bool, 3>{true, false, false}));
    // The song list read below depends on this, hence an assert.
    ASSERT_TRUE(run->songsaveDataManager->IsInit);
    EXPECT_EQ(app->CurrentApplicationState(), ApplicationController::ApplicationState::Lobby);

    SetLevel(1);
    const auto& songs = run->songsaveDataManager->GetSongDatas();
    ASSERT_FALSE(songs.empty());
    run->StartBattle(songs.front().get(), false);
    frames = 0;
    while (frames < 600 && !active()[1]) {
        E().Step(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(app->IsInGame());
    EXPECT_EQ(active(), (std::array<bool, 3>{true, true, false}));
}

}  // namespace
