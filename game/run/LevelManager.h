#pragma once
#include <memory>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class AudioClip;
class Image;
class ParticleSystem;
class PlayableDirector;
class Transform;
}  // namespace engine
namespace QuillbeamGames {
class PoolableObject;
}

namespace Game {

class AudioController;
class NoteBehaviourBase;

// The feedback of a run: particles, sounds, camera shakes and vibrations of hit and missed
// notes, the hurt and lose effects of lost hearts, the full-screen glows of tap and path hits,
// the intro timeline of the run entry and the clean-up of every pooled note and road at the
// end of a run. Hit sounds go through the low-latency mixer so that a hit is heard within a
// few milliseconds. The shakes move the camera rig (the camera controller's transform).
// Every effect reference may be empty; an empty one is skipped. Main thread only.
class LevelManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    // Seconds the tap glow fades over, its alpha at the start, and its image's pixels-per-unit
    // multiplier at the end and at the start of the fade.
    static constexpr float tapGlowTweenTime = 0.75f;
    static constexpr float tapGlowMaxAlpha = 0.5f;
    static constexpr float tapGlowPPUMin = 0.15f;
    static constexpr float tapGlowPPUMax = 0.5f;
    // Seconds without a path hit after which the path glow goes off.
    static constexpr float kPathGlowHoldTime = 0.25f;

    // Settings.
    // Normal-note hit, moved to the note; tap-note hit, played where it stands.
    engine::Handle<engine::ParticleSystem> onBeatParticle, onBeatParticle_Perfect;
    engine::Handle<engine::ParticleSystem> onBeatParticle_Tap, onBeatParticle_TapPerfect;
    // World units of camera shake on each axis at a hit.
    float shakeStrengh = 3.0f;
    std::shared_ptr<engine::AudioClip> noteSfx;
    std::shared_ptr<engine::AudioClip> tapSfx;
    engine::Handle<engine::ParticleSystem> reviveParticleSystem;
    engine::Handle<engine::Image> tapGlow;
    engine::Handle<engine::Image> pathGlow;
    engine::Handle<engine::ParticleSystem> pathGlowParticle;
    std::shared_ptr<engine::AudioClip> missSfx;
    engine::Handle<engine::ParticleSystem> missParticle;
    engine::Handle<engine::PlayableDirector> enterTimeLine;
    engine::Handle<engine::ParticleSystem> looseExplodeVFX;
    std::shared_ptr<engine::AudioClip> looseExplodeSFX;
    float looseExplodeShakeMagnetude = 0.5f;
    engine::Handle<engine::ParticleSystem> hurtExplodeVFX;
    std::shared_ptr<engine::AudioClip> hurtExplodeSFX;
    float hurtShakeMagnetude = 0.5f;

    // Injected.
    AudioController* audioController = nullptr;

    // State.
    // The tap glow's colour as last set, and its fade (empty when none runs).
    engine::Color tmpTapGlowColor = engine::Color::White();
    engine::Tween tapGlowTween;
    bool lastPathGlowState = false;
    // Seconds since the last path hit while the path glow is on.
    float lastLeavePathTime = 0.0f;
    // The pools to empty at the end of a run (not owned; set when a run's play phase ends).
    std::vector<QuillbeamGames::PoolableObject*> allLevelObjectPoolTemplates;

    void Init() override {}

    // Every hit of a note object tagged "Note" or "Soda": particle and sound for normal and tap
    // notes (none for soda notes), then the camera shake and a medium vibration for all.
    void OnNoteHit(const engine::Vector3& position, NoteBehaviourBase* note, bool isPerfect);
    // Every counted miss.
    void OnNoteMissFX();
    // A heart lost (hearts remain), the last heart lost.
    void PlayHurtExplodeFX(const engine::Vector3& position);
    void PlayLooseExplodeFX(const engine::Vector3& position);
    // The tap glow: a fade from full to nothing, restarted by a hit during it (the argument is
    // not used).
    void TapGlow(bool isStart);
    // The path glow: on at every path hit, off kPathGlowHoldTime seconds after the last one.
    void PathGlow(bool isIn);
    // Every object still out of the registered pools goes back to its pool.
    void ClearAllLevelObjects();
    void RegistAllLevelObjectPoolTemplates(std::vector<QuillbeamGames::PoolableObject*> templates) {
        allLevelObjectPoolTemplates = std::move(templates);
    }
    // The intro timeline: played, waited for until its time reaches its duration, stopped.
    engine::Block EnterTimeLine();
    void PlayReviveParticleSystem();

    // The transform that the shakes move: the camera controller's (the rig).
    static engine::Transform* ShakeTarget();

  private:
    void PlayExplode(engine::ParticleSystem* effect, const engine::Vector3& position,
                     const std::shared_ptr<engine::AudioClip>& sound, float magnitude);
    static engine::Block PathGlowCountDown(engine::Handle<LevelManager> self);
    static engine::Block EnterTimeLineRoutine(engine::Handle<engine::PlayableDirector> director);
};

}  // namespace Game
