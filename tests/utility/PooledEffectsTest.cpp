/*
 * Runs pooled particle and timeline effects through simulated frames and checks at which frame
 * each goes back to its pool. The fixture builds a one-second particle template, and a test
 * adjusts that template before taking a copy, since the copy carries the settings. Play starts the
 * effect and puts it under watch, and each engine step then gives the watch a chance to return it.
 * The number and size of the steps therefore decide what a test observes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "utility/components/effects/PoolableParticleSystem.h"
#include "utility/components/effects/PoolableTimelineEffect.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

using namespace QuillbeamGames;
using engine::Quaternion;

namespace {

class PooledEffectsTest : public testing_support::UtilityEngineTest {
  protected:
    PooledEffectsTest() {
        E().RegisterScene("Run", [](engine::Scene&) {});
        E().LoadScene("Run");
        sparkTemplate = E().CreateTemplate("Spark");
        sparkTemplate->AddComponent<engine::ParticleSystem>()->duration = 1.0f;
        spark = sparkTemplate->AddComponent<PoolableParticleSystem>();
    }

    PoolableParticleSystem* TakeSpark() {
        return ObjectPoolManager::GetObject<PoolableParticleSystem>(
            spark, {}, Quaternion::Identity(), nullptr);
    }
    nObjectPool* Pool() { return ObjectPoolManager::GetObjectPool(spark); }
    // Both halves are needed, because a return to the pool must also end the watch. UsingCount
    // covers the whole pool, so the answer is about this effect only while no other copy is taken.
    bool IsIdle(PoolableVfx* vfx) { return Pool()->UsingCount() == 0 && !vfx->isDetecting(); }

    engine::GameObject* sparkTemplate = nullptr;
    PoolableParticleSystem* spark = nullptr;
};

}  // namespace

TEST_F(PooledEffectsTest, EffectReusableWhilePlayingGoesBackAtTheFirstCheckStillActive) {
    PoolableParticleSystem* vfx = TakeSpark();
    ASSERT_NE(vfx, nullptr);
    EXPECT_FALSE(vfx->isUsedInThisFrame());
    int starts = 0, leaves = 0;
    vfx->OnVfxStart = [&] { ++starts; };
    vfx->OnVfxLeave = [&] { ++leaves; };
    vfx->Play();
    EXPECT_TRUE(vfx->particleSystem()->isPlaying());
    EXPECT_TRUE(vfx->isDetecting());
    EXPECT_TRUE(vfx->isUsedInThisFrame());
    // The step covers 0.1 s of a 1 s play, so the return cannot come from the particles finishing.
    // It stops the particles but leaves the object active.
    E().Step(0.1f);
    EXPECT_TRUE(IsIdle(vfx));
    EXPECT_FALSE(vfx->particleSystem()->isPlaying());
    EXPECT_TRUE(vfx->gameObject()->activeSelf());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(leaves, 1);
}

TEST_F(PooledEffectsTest, EffectNotReusableWhilePlayingGoesBackOnceItHasFinished) {
    spark->isReusableWhenPlaying = false;
    PoolableParticleSystem* vfx = TakeSpark();
    vfx->Play();
    // Nine steps of 0.1 s reach 0.9 s, just short of the 1 s duration. The next two reach 1.1 s,
    // so the result does not hang on how ten float additions of 0.1 round.
    E().StepFrames(9, 0.1f);
    EXPECT_FALSE(IsIdle(vfx));
    E().StepFrames(2, 0.1f);  // the play of 1 s has ended
    EXPECT_TRUE(IsIdle(vfx));
}

TEST_F(PooledEffectsTest, TimedEffectStaysOutOfThePoolUntilItsTimedCall) {
    spark->delayRecoverTime = 2.0f;
    PoolableParticleSystem* vfx = TakeSpark();
    EXPECT_FLOAT_EQ(vfx->GetDelayRecoverTime(), 2.0f);
    vfx->Play();
    // Six steps make 1.5 s, which is past the play but short of the 2 s delay, so finishing alone
    // must not return the effect. A step of 0.25 is exact in binary, so the eighth one lands on 2
    // s without rounding error.
    E().StepFrames(6, 0.25f);  // finished playing after 1 s
    EXPECT_FALSE(vfx->particleSystem()->isPlaying());
    EXPECT_FALSE(IsIdle(vfx));
    E().Step(0.25f);
    EXPECT_FALSE(IsIdle(vfx));
    E().Step(0.25f);  // 2 s after Play
    EXPECT_TRUE(IsIdle(vfx));
    EXPECT_GE(vfx->particleSystem()->stopCount(), 1);
}

TEST_F(PooledEffectsTest, EffectDisabledWhileWatchedGoesBackOneFrameLater) {
    spark->isReusableWhenPlaying = false;
    PoolableParticleSystem* vfx = TakeSpark();
    vfx->Play();
    // Deactivating does not return the effect at once. It still counts as in use until the next
    // step notices it.
    vfx->gameObject()->SetActive(false);
    EXPECT_FALSE(IsIdle(vfx));
    E().Step(0.1f);
    EXPECT_TRUE(IsIdle(vfx));
}

TEST_F(PooledEffectsTest, EffectTakenAgainIsNotUsedUntilItPlays) {
    PoolableParticleSystem* vfx = TakeSpark();
    vfx->Play();
    E().Step(0.1f);
    PoolableParticleSystem* again = nullptr;
    // The pool may hand out other copies before the one just returned, so up to three are taken
    // until it comes round again.
    for (int i = 0; i < 3 && again != vfx; ++i) again = TakeSpark();
    ASSERT_EQ(again, vfx);
    EXPECT_FALSE(vfx->isUsedInThisFrame());
    E().Step(0.1f);
    EXPECT_FALSE(vfx->isDetecting());
    // A count of 3 also shows that the returned effect came back at the third take, behind two
    // other copies. Had it come sooner, the loop would have stopped with fewer taken.
    EXPECT_EQ(Pool()->UsingCount(), 3);  // unwatched effects stay taken
}

TEST_F(PooledEffectsTest, TimelineEffectPlaysItsDirectorAndGoesBackWhenItStops) {
    auto* timelineTemplate = E().CreateTemplate("Flash");
    timelineTemplate->AddComponent<engine::PlayableDirector>()->duration = 0.5f;
    auto* flash = timelineTemplate->AddComponent<PoolableTimelineEffect>();
    flash->isReusableWhenPlaying = false;
    auto* vfx = ObjectPoolManager::GetObject<PoolableTimelineEffect>(
        flash, {}, Quaternion::Identity(), nullptr);
    ASSERT_NE(vfx, nullptr);
    vfx->Play();
    EXPECT_EQ(vfx->timelineDirector()->state(), engine::PlayState::Playing);
    // Four steps reach 0.4 s of the director's 0.5 s, and two more reach 0.6 s, so the end of the
    // play lies between the two checks.
    E().StepFrames(4, 0.1f);
    EXPECT_TRUE(vfx->isDetecting());
    E().StepFrames(2, 0.1f);
    EXPECT_FALSE(vfx->isDetecting());
    EXPECT_EQ(ObjectPoolManager::GetObjectPool(flash)->UsingCount(), 0);
}
