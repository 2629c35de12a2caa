/*
 * Turns run events into particles, sounds, camera shakes, vibrations and glows. Two effects
 * outlive the call that starts them: the tap glow lives in a tween and the path glow in a
 * countdown coroutine. Both hold a handle to the manager instead of a raw pointer, because the
 * manager may be destroyed before they end. Pool templates have to be registered before the
 * clean-up at the end of a run, which otherwise finds nothing to empty.
 */
#include "game/run/LevelManager.h"

#include "engine/DeviceBridge.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/notes/NoteBehaviour.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "utility/components/PerlinShaker.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/nObjectPool.h"

namespace Game {

namespace {

using QuillbeamGames::EaseStyle;
using QuillbeamGames::PerlinShaker;

void PlayAt(engine::ParticleSystem* effect, const engine::Vector3& position) {
    if (!effect) return;
    effect->transform()->SetPosition(position);
    effect->Play();
}

void PlayInPlace(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

}  // namespace

// Null when there is no camera controller; the callers then leave the shake out.
engine::Transform* LevelManager::ShakeTarget() {
    auto* rig = CameraController::Instance();
    return rig ? rig->transform() : nullptr;
}

void LevelManager::OnNoteHit(const engine::Vector3& position, NoteBehaviourBase* note,
                             bool isPerfect) {
    // The casts pick the kind of note. A null note, or one of another kind, falls through both
    // branches and still gets the shake and the vibration.
    if (dynamic_cast<NoteBehaviour*>(note)) {
        PlayAt((isPerfect ? onBeatParticle_Perfect : onBeatParticle).Get(), position);
        if (audioController)
            audioController->TryPlaySFX_WithAboe(noteSfx, AudioController::AudioOutput::Sfx);
    } else if (dynamic_cast<NoteBehaviour_Tap*>(note)) {
        TapGlow(false);
        PlayInPlace((isPerfect ? onBeatParticle_TapPerfect : onBeatParticle_Tap).Get());
        if (audioController)
            audioController->TryPlaySFX_WithAboe(tapSfx, AudioController::AudioOutput::Sfx);
    }
    // Every hit shakes and vibrates, soda notes too (their coin sound is the rider's).
    if (auto* rig = ShakeTarget()) {
        PerlinShaker::ShakePosition(rig, engine::Vector3(shakeStrengh, shakeStrengh, shakeStrengh),
                                    0.3f, 100.0f, true, false, EaseStyle::QuadEaseOut);
    }
    engine::DeviceBridge::VibrationAsMedium();
}

void LevelManager::OnNoteMissFX() {
    if (audioController) audioController->PlaySFX(missSfx, AudioController::AudioOutput::Sfx);
    PlayInPlace(missParticle.Get());
}

void LevelManager::PlayHurtExplodeFX(const engine::Vector3& position) {
    PlayExplode(hurtExplodeVFX.Get(), position, hurtExplodeSFX, hurtShakeMagnetude);
}

void LevelManager::PlayLooseExplodeFX(const engine::Vector3& position) {
    PlayExplode(looseExplodeVFX.Get(), position, looseExplodeSFX, looseExplodeShakeMagnetude);
}

// The hurt and lose effects differ only in particle, sound and shake strength; the shake's other
// numbers are shared here.
void LevelManager::PlayExplode(engine::ParticleSystem* effect, const engine::Vector3& position,
                               const std::shared_ptr<engine::AudioClip>& sound, float magnitude) {
    PlayAt(effect, position);
    if (audioController) audioController->PlaySFX(sound, AudioController::AudioOutput::Sfx);
    // In unscaled time: the shake plays out while the lost run's time scale changes.
    if (auto* rig = ShakeTarget()) {
        PerlinShaker::ShakePosition(rig, engine::Vector3(magnitude, magnitude, magnitude), 1.0f,
                                    30.0f, true, true, EaseStyle::SineEaseOut);
    }
}

void LevelManager::TapGlow(bool) {
    // One fade at a time: a hit during it restarts the running tween instead of adding a second
    // one that would write to the same image.
    if (tapGlowTween) {
        tapGlowTween.Restart();
        return;
    }
    engine::Handle<LevelManager> self(this);
    tapGlowTween =
        engine::TweenManager::Current().Value(1.0f, 0.0f, tapGlowTweenTime, [self](float x) {
            auto* level = self.Get();
            engine::Image* image = level ? level->tapGlow.Get() : nullptr;
            if (!image) return;
            engine::Color c = image->color();
            // Only the alpha changes; the image keeps its own red, green and blue. At x = 1 the
            // alpha is 0.5 and the multiplier 0.5, at x = 0.5 they are 0.25 and 0.15 + 0.35 * 0.5
            // = 0.325, and at x = 0 they are 0 and 0.15.
            c.a = x * tapGlowMaxAlpha;
            level->tmpTapGlowColor = c;
            image->SetColor(c);
            image->SetPixelsPerUnitMultiplier(tapGlowPPUMin + (tapGlowPPUMax - tapGlowPPUMin) * x);
        });
    // The glow's life is the tween's: on at its start, off at its end, and the next hit after
    // it (or after a kill) starts a new one.
    tapGlowTween.SetTarget(this)
        .OnStart([self] {
            if (auto* level = self.Get(); level && level->tapGlow) level->tapGlow->SetEnabled(true);
        })
        .OnComplete([self] {
            if (auto* level = self.Get(); level && level->tapGlow)
                level->tapGlow->SetEnabled(false);
        })
        .OnKill([self] {
            if (auto* level = self.Get()) level->tapGlowTween = engine::Tween();
        });
}

void LevelManager::PathGlow(bool isIn) {
    // A hit while the glow is on only sets the time back to zero; the countdown that already runs
    // reads the new value on its next step.
    if (isIn) lastLeavePathTime = 0.0f;
    // Repeated hits stop here, so they do not start a second countdown beside the first.
    if (isIn == lastPathGlowState) return;
    lastPathGlowState = isIn;
    if (auto* image = pathGlow.Get()) image->SetEnabled(isIn);
    if (!isIn) {
        if (auto* particle = pathGlowParticle.Get()) particle->Stop();
        return;
    }
    PlayInPlace(pathGlowParticle.Get());
    lastLeavePathTime = 0.0f;
    StartCoroutine(PathGlowCountDown(engine::Handle<LevelManager>(this)));
}

engine::Block LevelManager::PathGlowCountDown(engine::Handle<LevelManager> self) {
    for (;;) {
        // The handle is resolved anew on each step, since the manager can be destroyed between two
        // frames.
        LevelManager* level = self.Get();
        if (!level) co_return;
        // The time is tested before it grows. With frames of 0.1 seconds the tests see 0, 0.1, 0.2
        // and 0.3, so the glow goes off at the fourth.
        if (level->lastLeavePathTime >= kPathGlowHoldTime) {
            level->PathGlow(false);
            co_return;
        }
        level->lastLeavePathTime += QuillbeamGames::GlobalTimer::deltaTime();
        co_yield nullptr;
    }
}

void LevelManager::ClearAllLevelObjects() {
    // A copy: giving objects back may run code that registers the templates again.
    const auto templates = allLevelObjectPoolTemplates;
    for (auto* template_ : templates) {
        if (!template_) continue;
        if (auto* pool = QuillbeamGames::ObjectPoolManager::GetObjectPool(template_, 3))
            pool->RecoveryAll();
    }
}

engine::Block LevelManager::EnterTimeLine() {
    // The coroutine gets a copy of the handle and not `this`, so a manager destroyed during the
    // intro leaves it no dangling pointer.
    return EnterTimeLineRoutine(enterTimeLine);
}

engine::Block LevelManager::EnterTimeLineRoutine(
    engine::Handle<engine::PlayableDirector> director) {
    if (auto* d = director.Get()) d->Play();
    // A director that is gone, or that stops by itself at its end instead of holding there,
    // ends the wait too: the run entry never hangs on its intro.
    for (;;) {
        auto* d = director.Get();
        if (!d) co_return;
        if (d->time() >= d->duration || d->state() != engine::PlayState::Playing) break;
        co_yield nullptr;
    }
    if (auto* d = director.Get()) d->Stop();
}

void LevelManager::PlayReviveParticleSystem() {
    PlayInPlace(reviveParticleSystem.Get());
}

}  // namespace Game
