#include <gtest/gtest.h>

#include <memory>

#include "GameSceneFixture.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "game/GameScene.h"
#include "game/audio/BPMController.h"
#include "game/run/LevelManager.h"
#include "utility/components/simpleaudio/SimpleSFXPlayer.h"

namespace {

using game_test::GameSceneTest;

// The game scene on the shipped content, booted but not playing.
class GameSoundsTest : public GameSceneTest {
  protected:
    void Boot() {
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        app = game_test::ApplicationController::Instance;
        ASSERT_NE(app, nullptr);
        run = Game::GameScene::RunData();
        ASSERT_NE(run, nullptr);
        audio = app->GetComponentLifeCycle<Game::AudioController>();
        ASSERT_NE(audio, nullptr);
    }
    Game::AudioController* audio = nullptr;
};

TEST_F(GameSoundsTest, EverySoundOfTheSceneComesFromTheContent) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const auto& sounds = Game::GameScene::Sounds();
    // The lobby music loops for more than a few seconds; its clip is streamed like the songs.
    ASSERT_NE(audio->defaultClip, nullptr);
    EXPECT_EQ(audio->defaultClip, sounds.lobbyMusic);
    EXPECT_GT(audio->defaultClip->length(), 20.0f);
    ASSERT_NE(audio->sfxUIFail, nullptr);
    ASSERT_NE(audio->sfxWear, nullptr);
    EXPECT_EQ(audio->sfxUIFail, sounds.uiFail);
    EXPECT_EQ(audio->sfxWear, sounds.wear);

    auto* level = app->GetComponentLifeCycle<Game::LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->audioController, audio);
    auto* rider = run->player;
    ASSERT_NE(rider, nullptr);
    // The hit sounds go through the low-latency mixer, which plays 48000 Hz clips only; they
    // are short, decoded whole (their samples are copied to the native mixer).
    for (const auto& hit : {level->noteSfx, level->tapSfx, rider->pathHitSfx}) {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->frequency(), 48000) << hit->GetName();
        EXPECT_EQ(hit->loadType(), engine::AudioClipLoadType::DecompressOnLoad) << hit->GetName();
        EXPECT_LT(hit->length(), 0.5f) << hit->GetName();
    }
    EXPECT_NE(level->noteSfx, level->tapSfx);
    ASSERT_NE(level->missSfx, nullptr);
    ASSERT_NE(rider->sodaSFX, nullptr);
    EXPECT_EQ(rider->sodaSFX, sounds.soda);
    // The surf sound is a loop on its own source in the Sfx group, silent until the rider surfs.
    auto* surf = rider->pathSfx.Get();
    ASSERT_NE(surf, nullptr);
    ASSERT_NE(surf->clip(), nullptr);
    EXPECT_EQ(surf->clip(), sounds.pathSurf);
    EXPECT_TRUE(surf->loop());
    EXPECT_EQ(surf->volume(), 0.0f);
    EXPECT_EQ(surf->outputAudioMixerGroup(), Game::AudioController::sfxMixerGroup);
    // The beat clock is a system of the scene with the run data injected.
    auto* bpm = app->GetComponentLifeCycle<Game::BPMController>();
    ASSERT_NE(bpm, nullptr);
    EXPECT_EQ(bpm->mainGamePlayData, run);
}

TEST_F(GameSoundsTest, AButtonsClickSoundPlaysThroughTheAudioController) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    const auto click = Game::GameScene::Sounds().uiClick;
    ASSERT_NE(click, nullptr);
    auto* button = engine::GameObject::Create("Button", E().GetActiveScene());
    auto* sfx = button->AddComponent<QuillbeamGames::SimpleSFXPlayer>();
    sfx->playerModules = {{QuillbeamGames::SimpleSFXPlayer::PlayTiming::OnClickDown, click}};
    E().Step(1.0f / 60.0f);  // the component starts
    engine::PointerEventData press;
    sfx->OnPointerDown(press);
    E().Step(1.0f / 60.0f);
    bool playing = false;
    for (auto* source : audio->gameObject()->GetComponents<engine::AudioSource>()) {
        if (source->clip() == click && source->isPlaying()) {
            playing = true;
            EXPECT_EQ(source->outputAudioMixerGroup(), Game::AudioController::sfxMixerGroup);
        }
    }
    EXPECT_TRUE(playing);
}

}  // namespace
