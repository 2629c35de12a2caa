/*
 * Checks what the level manager sets off for hits, misses, lost hearts, the revival and the intro,
 * and how it clears pooled objects. SetUp boots the scene and steps one frame before it fetches
 * the manager, the audio controller and the camera rig. The tests then call the manager or the
 * player directly and read the outcome from play counters, audio sources, recorded vibrations, the
 * rig's position and the glow images. Time moves in steps of a sixtieth of a second through
 * Frames, so each duration is checked by counting frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/DeviceBridge.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "game/camera/CameraController.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Soda.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/path/PathRoad.h"
#include "game/run/LevelEffects.h"
#include "game/run/LevelManager.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/nObjectPool.h"

namespace {

using engine::DeviceBridge;
using engine::ParticleSystem;
using engine::Vector3;
using Game::LevelManager;
using Game::NoteBehaviourBase;
using QuillbeamGames::ObjectPoolManager;
using QuillbeamGames::PoolableObject;

constexpr float kFrame = 1.0f / 60.0f;

// The game scene on the shipped content, booted into the lobby (no run): its level manager with
// the scene's effects, glows, intro timeline and sounds, its camera rig, and note objects taken
// from the scene's templates.
class LevelManagerTest : public game_test::GameSceneTest {
  protected:
    // Vibrations are recorded in static state that outlives a test, so it is cleared before and
    // after each one.
    LevelManagerTest() { DeviceBridge::Reset(); }
    ~LevelManagerTest() override { DeviceBridge::Reset(); }

    void SetUp() override {
        Game::GameScene::Register(E(), Game::GameSceneSettings{});
        E().LoadScene(Game::GameScene::kName);
        app = game_test::ApplicationController::Instance;
        ASSERT_NE(app, nullptr);
        run = Game::GameScene::RunData();
        ASSERT_NE(run, nullptr);
        Frames(1);  // start-up: injection and the systems' Init
        level = app->GetComponentLifeCycle<LevelManager>();
        ASSERT_NE(level, nullptr);
        audio = level->audioController;
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(audio->oboeSource, nullptr);
        rig = Game::CameraController::ExistingInstance();
        ASSERT_NE(rig, nullptr);
        ASSERT_EQ(LevelManager::ShakeTarget(), rig->transform());
        // The shake checks measure the rig's distance from the origin, which works only if it
        // rests exactly there.
        ASSERT_EQ(Rig(), Vector3::Zero());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(kFrame);
    }
    Vector3 Rig() const { return rig->transform()->position(); }

    template <class T>
    T* Take(PoolableObject* template_) {
        return ObjectPoolManager::GetObject<T>(template_, Vector3::Zero(),
                                               engine::Quaternion::Identity(), nullptr);
    }
    NoteBehaviourBase* TakeNote(PoolableObject* template_) {
        auto* note = Take<NoteBehaviourBase>(template_);
        note->Init(10.0f, Vector3::Zero());
        return note;
    }

    // A sound of the ordinary effect path: one of the audio controller's sources plays it.
    bool SfxPlaying(const std::shared_ptr<engine::AudioClip>& clip) const {
        // The controller's object carries several sources and any of them may have taken the clip,
        // so all are searched.
        for (auto* s : audio->gameObject()->GetComponents<engine::AudioSource>()) {
            if (s->clip() == clip && s->isPlaying()) return true;
        }
        return false;
    }
    // Taken before and after a hit, this count shows that the hit's sound left the ordinary
    // sources alone.
    int SfxSourcesPlaying() const {
        int n = 0;
        for (auto* s : audio->gameObject()->GetComponents<engine::AudioSource>())
            n += s->isPlaying() ? 1 : 0;
        return n;
    }

    // The order matters: the hit cases refer to these by index, 0 for normal, 1 for normal
    // perfect, 2 for tap and 3 for tap perfect.
    std::vector<ParticleSystem*> HitParticles() const {
        return {level->onBeatParticle.Get(), level->onBeatParticle_Perfect.Get(),
                level->onBeatParticle_Tap.Get(), level->onBeatParticle_TapPerfect.Get()};
    }
    // Counts are compared as differences, so plays left over from earlier cases do no harm. The
    // effects must not be null.
    std::vector<int> PlayCounts(const std::vector<ParticleSystem*>& effects) const {
        std::vector<int> counts;
        for (auto* e : effects) counts.push_back(e->playCount());
        return counts;
    }

    game_test::ApplicationController* app = nullptr;
    LevelManager* level = nullptr;
    Game::AudioController* audio = nullptr;
    Game::CameraController* rig = nullptr;
};

TEST_F(LevelManagerTest, TheSceneGivesEveryEffectItsObjectAndEverySoundItsClip) {
    for (auto* e : HitParticles()) ASSERT_NE(e, nullptr);
    for (auto* e :
         {level->missParticle.Get(), level->hurtExplodeVFX.Get(), level->looseExplodeVFX.Get(),
          level->reviveParticleSystem.Get(), level->pathGlowParticle.Get()}) {
        ASSERT_NE(e, nullptr);
        // Booting must not start an effect: the revive and path tests expect their first play to
        // be number 1.
        EXPECT_FALSE(e->isPlaying()) << e->gameObject()->GetName();
    }
    const auto& sounds = Game::GameScene::Sounds();
    ASSERT_NE(sounds.hurtExplode, nullptr);
    ASSERT_NE(sounds.looseExplode, nullptr);
    EXPECT_EQ(level->hurtExplodeSFX, sounds.hurtExplode);
    EXPECT_EQ(level->looseExplodeSFX, sounds.looseExplode);
    EXPECT_NE(sounds.hurtExplode, sounds.looseExplode);
    // The lose boom outlasts the hurt one.
    EXPECT_GT(sounds.looseExplode->length(), sounds.hurtExplode->length());
    ASSERT_NE(level->tapGlow.Get(), nullptr);
    ASSERT_NE(level->pathGlow.Get(), nullptr);
    EXPECT_FALSE(level->tapGlow->enabled());
    EXPECT_FALSE(level->pathGlow->enabled());
    // The glows never take a touch from the pages or the rider.
    EXPECT_FALSE(level->tapGlow->raycastTarget());
    EXPECT_FALSE(level->pathGlow->raycastTarget());
    ASSERT_NE(level->enterTimeLine.Get(), nullptr);
    EXPECT_EQ(level->enterTimeLine->duration, Game::LevelEffects::kEnterTimeLineDuration);
}

TEST_F(LevelManagerTest, AHitPlaysItsKindsParticleAndSoundThenShakesTheRigAndVibrates) {
    struct Case {
        const char* name;
        PoolableObject* template_;
        bool perfect;
        int particle;  // index in HitParticles(), -1 for none
        bool atTheNote;
        std::shared_ptr<engine::AudioClip> sound;
    };
    // A normal hit moves its particle to the hit point, while a tap's particle stays where the
    // scene put it. A soda hit has neither particle nor sound here, but it still shakes the rig
    // and vibrates.
    const Case cases[] = {
        {"normal", run->noteObjectTemplate, false, 0, true, level->noteSfx},
        {"normal perfect", run->noteObjectTemplate, true, 1, true, level->noteSfx},
        {"tap", run->noteObjectTemplate_tap, false, 2, false, level->tapSfx},
        {"tap perfect", run->noteObjectTemplate_tap, true, 3, false, level->tapSfx},
        {"soda", run->sodaObjectTemplate, true, -1, false, nullptr},
    };
    // Away from the origin, where the notes are placed, so a particle found here can only have
    // taken the position passed to OnNoteHit.
    const Vector3 at(1.0f, -1.0f, 0.35f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* note = TakeNote(c.template_);
        const auto particles = HitParticles();
        const auto before = PlayCounts(particles);
        const Vector3 standing =
            c.particle >= 0 ? particles[c.particle]->transform()->position() : Vector3::Zero();
        const auto player = audio->oboeAudioClipPlayer;
        const size_t vibrations = DeviceBridge::Vibrations().size();
        const int playing = SfxSourcesPlaying();

        level->OnNoteHit(at, note, c.perfect);

        const auto after = PlayCounts(particles);
        // Exactly the expected effect goes up by one. For the soda the index is -1, which no i
        // equals, so all four counts must stay the same.
        for (size_t i = 0; i < particles.size(); ++i)
            EXPECT_EQ(after[i] - before[i], static_cast<int>(i) == c.particle ? 1 : 0) << i;
        if (c.particle >= 0) {
            EXPECT_EQ(particles[c.particle]->transform()->position(), c.atTheNote ? at : standing);
        }
        if (c.sound) {
            // The low-latency path: a new player for the hit's own clip.
            EXPECT_NE(audio->oboeAudioClipPlayer, player);
            // Clips are kept by instance id. The plain and perfect cases of a kind share one clip,
            // and its entry must be there after either of them.
            EXPECT_EQ(audio->oboeAudioClips.count(c.sound->GetInstanceID()), 1u);
        } else {
            EXPECT_EQ(audio->oboeAudioClipPlayer, player);
        }
        EXPECT_EQ(SfxSourcesPlaying(), playing);  // nothing on the ordinary path
        ASSERT_EQ(DeviceBridge::Vibrations().size(), vibrations + 1);
        EXPECT_EQ(DeviceBridge::Vibrations().back().kind, DeviceBridge::VibrationKind::Medium);
        // The rig shakes for 0.3 s and is back where it was afterwards.
        Frames(1);
        EXPECT_GT(Rig().Magnitude(), 1e-4f);
        // With the frame above this makes 21 frames, 0.35 s, past the end of the shake. The rig
        // has to be at rest again, or the next case would measure what is left of this one.
        Frames(20);
        EXPECT_LT(Rig().Magnitude(), 1e-5f);
    }
}

TEST_F(LevelManagerTest, AMissPlaysTheMissSoundAndParticle) {
    ASSERT_NE(level->missSfx, nullptr);
    const int plays = level->missParticle->playCount();
    level->OnNoteMissFX();
    // Unlike a hit, a miss sounds through one of the ordinary audio sources.
    EXPECT_TRUE(SfxPlaying(level->missSfx));
    EXPECT_EQ(level->missParticle->playCount(), plays + 1);
    EXPECT_TRUE(level->missParticle->isPlaying());
}

TEST_F(LevelManagerTest, HurtAndLoseExplodeAtThePositionWithTheirSoundAndAOneSecondShake) {
    struct Case {
        const char* name;
        bool lose;
        ParticleSystem* effect;
        std::shared_ptr<engine::AudioClip> sound;
    };
    const Case cases[] = {
        {"hurt", false, level->hurtExplodeVFX.Get(), level->hurtExplodeSFX},
        {"lose", true, level->looseExplodeVFX.Get(), level->looseExplodeSFX},
    };
    const Vector3 at(-1.0f, 0.0f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t vibrations = DeviceBridge::Vibrations().size();
        if (c.lose) {
            level->PlayLooseExplodeFX(at);
        } else {
            level->PlayHurtExplodeFX(at);
        }
        EXPECT_EQ(c.effect->transform()->position(), at);
        EXPECT_TRUE(c.effect->isPlaying());
        EXPECT_TRUE(SfxPlaying(c.sound));
        EXPECT_EQ(DeviceBridge::Vibrations().size(), vibrations);  // no vibration of its own
        // The shake runs on unscaled time: a stopped game clock does not hold it.
        engine::Time::SetTimeScale(0.0f);
        Frames(1);
        EXPECT_GT(Rig().Magnitude(), 1e-4f);
        Frames(52);  // 0.88 s: fading, not over
        // Late in the fade the offset can be smaller than the 1e-4 used above, so here any
        // distance other than zero counts as still shaking.
        EXPECT_GT(Rig().Magnitude(), 0.0f);
        Frames(8);  // 1.02 s
        EXPECT_LT(Rig().Magnitude(), 1e-5f);
        // The time scale is static. Left at 0 it would stop the game clock for the next case and
        // for later tests.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(LevelManagerTest, TwoTapHitsPointThreeSecondsApartKeepOneGlowThatGoesOffAfterAFullFade) {
    engine::Image* glow = level->tapGlow.Get();
    const engine::Color tint = glow->color();
    level->OnNoteHit(Vector3::Zero(), TakeNote(run->noteObjectTemplate_tap), true);
    Frames(1);
    EXPECT_TRUE(glow->enabled());
    // Full strength at the start: alpha 0.5 and pixels-per-unit 0.5, the tint unchanged.
    EXPECT_NEAR(glow->color().a, 0.5f, 0.03f);
    // The tolerance covers the frame that has already faded. A linear fade from 0.5 to 0.15 over
    // 0.75 s would lose about 0.008 here in 0.017 s, and alpha, going from 0.5 to 0, about 0.011.
    EXPECT_NEAR(glow->pixelsPerUnitMultiplier(), 0.5f, 0.03f);
    EXPECT_EQ(glow->color().r, tint.r);
    EXPECT_EQ(glow->color().g, tint.g);
    EXPECT_EQ(glow->color().b, tint.b);
    EXPECT_EQ(level->tmpTapGlowColor.a, glow->color().a);
    Frames(17);  // 0.3 s after the first hit
    // After 18 frames, 0.3 s of 0.75 s, a linear fade would stand at 0.3. The limit of 0.45 is
    // loose so that the check does not depend on the curve.
    const float faded = glow->color().a;
    EXPECT_LT(faded, 0.45f);
    level->OnNoteHit(Vector3::Zero(), TakeNote(run->noteObjectTemplate_tap), false);
    Frames(1);
    EXPECT_GT(glow->color().a, faded);  // restarted
    // The second hit restarts the running fade. A second tween beside it would have both writing
    // the same image, and the first to end would switch the glow off too early. The fade is
    // registered under the level manager, which is why it is counted by that target.
    EXPECT_EQ(engine::TweenManager::Current().Count(level), 1);
    Frames(42);  // 1.02 s after the first hit: still fading
    EXPECT_TRUE(glow->enabled());
    EXPECT_TRUE(static_cast<bool>(level->tapGlowTween));
    // The second hit came at frame 18, so the checks above were 43 frames, 0.72 s, after it. Three
    // more make 46 frames, 0.77 s, just past the fade.
    Frames(3);  // 1.07 s: the fade of 0.75 s from the second hit is over
    EXPECT_FALSE(glow->enabled());
    // The handle empties when the fade ends, which lets the next hit start a new tween instead of
    // restarting a finished one.
    EXPECT_FALSE(static_cast<bool>(level->tapGlowTween));
    EXPECT_NEAR(glow->color().a, 0.0f, 1e-6f);
    EXPECT_NEAR(glow->pixelsPerUnitMultiplier(), 0.15f, 1e-6f);
    // The next hit starts a new glow.
    level->TapGlow(true);
    Frames(1);
    EXPECT_TRUE(glow->enabled());
    EXPECT_NEAR(glow->color().a, 0.5f, 0.03f);
}

TEST_F(LevelManagerTest, AKilledTapGlowIsForgottenSoTheNextHitStartsAnother) {
    level->TapGlow(false);
    Frames(2);
    ASSERT_TRUE(static_cast<bool>(level->tapGlowTween));
    engine::TweenManager::Current().Kill(level);
    // Killing by target ends the fade before its time, and the handle must empty then too. If it
    // stayed set, the next hit would find a fade that no longer runs.
    EXPECT_FALSE(static_cast<bool>(level->tapGlowTween));
    level->TapGlow(false);
    Frames(1);
    EXPECT_TRUE(static_cast<bool>(level->tapGlowTween));
    EXPECT_NEAR(level->tapGlow->color().a, 0.5f, 0.03f);
}

TEST_F(LevelManagerTest, PathHitsEveryTenthOfASecondKeepOneGlowAndAGapTurnsItOff) {
    // The run holds the road template by its pool base type. The cast is needed to reach the path
    // note template that the road carries.
    auto* road = dynamic_cast<Game::PathRoad*>(run->pathRoadTemplate);
    ASSERT_NE(road, nullptr);
    // The hits below go through the player, so they reach this manager's glow only if the player
    // refers to it.
    ASSERT_EQ(run->player->levelManager, level);
    engine::Image* glow = level->pathGlow.Get();
    ParticleSystem* particle = level->pathGlowParticle.Get();
    auto hit = [&] {
        auto* note = Take<Game::NoteBehaviour_Path>(road->noteBehaviour_Path_Template);
        note->Init(10.0f, Vector3(1, 0, 0));
        run->player->OnHitPathNote(note, true);
    };
    // Ten hits six frames apart leave gaps of 0.1 s, too short for the glow to go off. The
    // particle is therefore started once and not restarted by the later hits.
    for (int i = 0; i < 10; ++i) {
        hit();
        EXPECT_TRUE(glow->enabled()) << i;
        Frames(6);
    }
    EXPECT_EQ(particle->playCount(), 1);
    EXPECT_TRUE(particle->isPlaying());
    EXPECT_EQ(particle->stopCount(), 0);
    // 0.1 s after the last hit; then 0.3 s without one.
    EXPECT_TRUE(glow->enabled());
    Frames(9);  // 0.25 s after the last hit
    EXPECT_TRUE(glow->enabled());
    // Together 6 + 9 + 3 = 18 frames, 0.3 s, since the last hit. The glow lasts past 0.25 s and is
    // off by 0.3 s, and the particle stops with it.
    Frames(3);
    EXPECT_FALSE(glow->enabled());
    // This flag remembers whether the glow was on. Once it is cleared, the next hit counts as a
    // new start and plays the particle a second time.
    EXPECT_FALSE(level->lastPathGlowState);
    EXPECT_EQ(particle->stopCount(), 1);
    EXPECT_FALSE(particle->isPlaying());
    hit();
    EXPECT_TRUE(glow->enabled());
    EXPECT_EQ(particle->playCount(), 2);
    EXPECT_TRUE(particle->isPlaying());
}

TEST_F(LevelManagerTest, ClearAllLevelObjectsReturnsEveryObjectOfTheRegisteredPools) {
    std::vector<PoolableObject*> taken;
    const std::vector<PoolableObject*> templates = {
        run->noteObjectTemplate, run->sodaObjectTemplate, run->noteObjectTemplate_tap,
        run->pathRoadTemplate};
    for (auto* t : templates) {
        // The fourth object makes each pool go beyond its size, so the clearing is also checked
        // for objects past it.
        for (int i = 0; i < 4; ++i) taken.push_back(Take<PoolableObject>(t));  // past the size 3
    }
    // Leaving the game only registers the four templates. The pools keep their 4 objects in use
    // until ClearAllLevelObjects is called.
    run->OnLeaveGame();
    EXPECT_EQ(level->allLevelObjectPoolTemplates, templates);
    for (auto* t : templates) EXPECT_EQ(ObjectPoolManager::GetObjectPool(t, 3)->UsingCount(), 4);
    level->ClearAllLevelObjects();
    for (auto* t : templates) EXPECT_EQ(ObjectPoolManager::GetObjectPool(t, 3)->UsingCount(), 0);
    for (auto* o : taken) EXPECT_FALSE(o->gameObject()->activeSelf()) << o->gameObject()->GetName();
    // A pool of a template that is not registered keeps its objects.
    level->RegistAllLevelObjectPoolTemplates({run->noteObjectTemplate});
    // The registration above has to replace the earlier list of four, not add to it; otherwise the
    // soda pool would be emptied as well.
    Take<PoolableObject>(run->sodaObjectTemplate);
    level->ClearAllLevelObjects();
    EXPECT_EQ(ObjectPoolManager::GetObjectPool(run->sodaObjectTemplate, 3)->UsingCount(), 1);
}

TEST_F(LevelManagerTest, TheIntroEndsWhenTheDirectorsTimeReachesItsDuration) {
    engine::PlayableDirector* director = level->enterTimeLine.Get();
    director->duration = 0.5f;
    // StartCoroutine runs the routine up to its first wait, so the director is already playing
    // before any frame is stepped.
    auto routine = level->StartCoroutine(level->EnterTimeLine());
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    EXPECT_EQ(director->playCount(), 1);
    Frames(28);  // 0.47 s
    EXPECT_FALSE(routine->IsDone());
    Frames(4);  // 0.53 s
    EXPECT_TRUE(routine->IsDone());
    EXPECT_EQ(director->stopCount(), 1);
    // A stopped director reports Paused, so it is the stop count above that tells a stop from a
    // mere pause.
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
}

TEST_F(LevelManagerTest, TheIntroNeverHangsOnADirectorThatStopsByItselfOrIsMissing) {
    engine::PlayableDirector* director = level->enterTimeLine.Get();
    director->duration = 0.25f;
    // In this mode the time goes back to 0 at the end, so a wait for it to reach the duration
    // could miss the moment and never finish. The routine also has to end when the director is no
    // longer playing.
    director->extrapolationMode = engine::DirectorWrapMode::None;  // back to 0 at its end
    auto routine = level->StartCoroutine(level->EnterTimeLine());
    // 18 frames are 0.3 s, past the 0.25 s of the timeline.
    Frames(18);
    EXPECT_TRUE(routine->IsDone());
    level->enterTimeLine.Reset();
    // With no director there is nothing to wait for: the routine is done when StartCoroutine
    // returns, without a frame.
    EXPECT_TRUE(level->StartCoroutine(level->EnterTimeLine())->IsDone());
}

TEST_F(LevelManagerTest, TheReviveParticlesPlay) {
    level->PlayReviveParticleSystem();
    EXPECT_EQ(level->reviveParticleSystem->playCount(), 1);
    EXPECT_TRUE(level->reviveParticleSystem->isPlaying());
}

}  // namespace
