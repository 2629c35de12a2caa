// The level effects through a whole run of the game scene: the intro, hits, misses, lost hearts,
// the continue and the clean-up at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "game/GameSceneFixture.h"
#include "game/camera/CameraController.h"
#include "game/run/LevelManager.h"
#include "game/songs/NormalNoteData.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/nObjectPool.h"

namespace {

using engine::Vector3;
using Game::RuntimeSongData;
using game_test::ApplicationController;
using game_test::MainGamePlayData;

// A small chart played with a finger held at the centre of the screen: the centre notes are hit
// (Perfect), the four right-lane notes are missed, each more than the 3 s of invincibility after
// the one before, so the fourth takes the last heart; the continue is accepted.
class LevelEffectsRunTest : public game_test::GameSceneTest {
  protected:
    LevelEffectsRunTest() {
        HoldFingerAtCentre();
        makeSong = [this] {
            chart = LaneChart("Test_Effects", {1.0f, 1.5f, 2.0f, 4.0f, 17.0f},
                              {3.0f, 7.0f, 11.0f, 15.0f});
            return chart.get();
        };
    }
    std::shared_ptr<RuntimeSongData> chart;
};

TEST_F(LevelEffectsRunTest, EveryStepOfARunPlaysItsEffectAndTheEndReturnsEveryPooledObject) {
    Game::LevelManager* level = nullptr;
    std::vector<Vector3> hurtAt, loseAt;
    int hurts = 0, loses = 0;
    float maxRig = 0.0f;
    bool readyBeforeIntroEnded = false, tookStragglers = false;
    std::vector<int> out;
    std::vector<int> usingAtEnd;
    std::vector<QuillbeamGames::PoolableObject*> registered;
    MainGamePlayData::OnRunEnded.Add([&] {
        for (auto* t : level->allLevelObjectPoolTemplates)
            usingAtEnd.push_back(
                QuillbeamGames::ObjectPoolManager::GetObjectPool(t, 3)->UsingCount());
        registered = level->allLevelObjectPoolTemplates;
    });
    onFrame = [&] {
        if (!run) return;
        if (!level) level = run->levelManager;
        if (!level) return;
        // The run is not ready while the intro plays.
        if (level->enterTimeLine->state() == engine::PlayState::Playing &&
            MainGamePlayData::isGameReady)
            readyBeforeIntroEnded = true;
        if (level->hurtExplodeVFX->playCount() > hurts) {
            hurts = level->hurtExplodeVFX->playCount();
            hurtAt.push_back(level->hurtExplodeVFX->transform()->position());
        }
        if (level->looseExplodeVFX->playCount() > loses) {
            loses = level->looseExplodeVFX->playCount();
            loseAt.push_back(level->looseExplodeVFX->transform()->position());
        }
        // Objects still out when the result shows: the end must return them.
        if (!tookStragglers &&
            app->CurrentGameState() == ApplicationController::GameState::Result) {
            tookStragglers = true;
            for (auto* t :
                 {run->noteObjectTemplate, run->sodaObjectTemplate, run->noteObjectTemplate_tap}) {
                auto* note = QuillbeamGames::ObjectPoolManager::GetObject<Game::NoteBehaviourBase>(
                    t, Vector3(0, 0, 50), engine::Quaternion::Identity(), nullptr);
                ASSERT_NE(note, nullptr);
                note->Init(run->gameTimeCounter + 100.0f, Vector3::Zero());  // waiting, far off
                out.push_back(QuillbeamGames::ObjectPoolManager::GetObjectPool(t, 3)->UsingCount());
            }
        }
        if (auto* rig = Game::CameraController::ExistingInstance())
            maxRig = std::max(maxRig, rig->transform()->position().Magnitude());
    };
    ASSERT_TRUE(Play("", false));
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(continues, 1);
    // The intro played once, to its end, before the run's play phase.
    EXPECT_EQ(level->enterTimeLine->playCount(), 1);
    EXPECT_EQ(level->enterTimeLine->stopCount(), 1);
    EXPECT_FALSE(readyBeforeIntroEnded);
    // Five Perfect hits on the centre lane, four misses on the right one: three hearts lost
    // with hearts left, then the last.
    EXPECT_EQ(level->onBeatParticle_Perfect->playCount(), 5);
    EXPECT_EQ(level->onBeatParticle->playCount(), 0);
    EXPECT_EQ(level->missParticle->playCount(), 4);
    ASSERT_EQ(hurtAt.size(), 3u);
    ASSERT_EQ(loseAt.size(), 1u);
    for (const auto& p : hurtAt) {
        EXPECT_FLOAT_EQ(p.x, 1.0f);  // where the missed right-lane note was
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(loseAt[0].x, 1.0f);
    EXPECT_EQ(level->reviveParticleSystem->playCount(), 1);
    // The hits and hurts shook the rig of the fixed camera.
    EXPECT_GT(maxRig, 0.01f);
    // The end registered the four templates and emptied their pools.
    ASSERT_TRUE(tookStragglers);
    for (int n : out) EXPECT_GE(n, 1);
    const std::vector<QuillbeamGames::PoolableObject*> templates = {
        run->noteObjectTemplate, run->sodaObjectTemplate, run->noteObjectTemplate_tap,
        run->pathRoadTemplate};
    EXPECT_EQ(registered, templates);
    EXPECT_EQ(usingAtEnd, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
