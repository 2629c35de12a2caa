#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/AudioSource.h"
#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "game/player/RiderTweens.h"
#include "game/skin/PlayerSkinView.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

class AudioController;
class LevelManager;
class MainGamePlayData;
class NoteBehaviourBase;
class NoteBehaviour_Path;
class PathRoad;
class TutorialManager;

// The rider: the scene component the player steers through the 3x3 lane grid with a touch drag.
// Its position lies in the plane z = 0 (lanes at x, y in {-1, 0, 1}). It gates the run on the
// first touch, pauses the first run while no finger is down, sends taps to the tap notes, reacts
// to hits and path roads, shows the hearts and answers whether a miss costs a heart. Smoothing is
// frame-rate independent: a value moves by 1 - base^(60 dt) of its way each frame. Main thread
// only.
class Player : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    static constexpr const char* PP_InvincibleWhileEasy = "IsInvincibleWhileEasy";
    static constexpr float invincibleTime = 3.0f;  // seconds
    // Share of the way to the centre that remains after a 60th of a second with no finger down.
    static constexpr float kDriftBase = 0.95f;
    // Share that remains of the surfing eases (hearts, sound, model) after a 60th of a second.
    static constexpr float kPathBase = 0.9f;
    // Seconds of surfing that each path hit adds.
    static constexpr float kPathHoldTime = 0.3f;

    // Movement settings.
    engine::Vector2 gameSize = engine::Vector2(0.0f, 1.5f);
    float inputLerp = 0.4f;
    float moveSensitivity_medium = 10.0f;
    float moveSensitivity_high = 15.0f;
    engine::Vector3 mouseAnchor;
    float pathR = 1.0f;

    // Path surfing.
    float pathProgress = 0.0f;
    float pathShineCD = 0.0f;
    float pathShineCDDefault = 0.5f;
    std::shared_ptr<engine::AudioClip> pathHitSfx;
    engine::Handle<engine::AudioSource> pathSfx;
    float pathSfxVolume = 0.7f;
    float pathSfxPitch = 1.0f;
    bool isOn_Pre = false;
    engine::Handle<PathRoad> hittingPathRoad;
    engine::Handle<engine::ParticleSystem> vfxPathSurfing_normal;
    engine::Handle<engine::ParticleSystem> vfxPathSurfing_perfect;
    engine::Handle<engine::ParticleSystem> vfxPathFinal;

    // Views.
    engine::Handle<engine::Transform> skinViewTransform;
    engine::Handle<engine::Transform> boardViewTransform;
    engine::Handle<engine::Transform> viewTransform;
    engine::Vector3 viewLocalPos = engine::Vector3(-0.09f, -0.3f, -0.4f);
    engine::Handle<engine::Animator> animator;
    // The skins on the rider model; the worn set is put on at every run's start.
    engine::Handle<PlayerSkinView> playerSkinView;
    engine::Handle<engine::ParticleSystem> vfxFinalNoteHit;
    engine::Handle<engine::ParticleSystem> sodaParticleSystem;
    std::shared_ptr<engine::AudioClip> sodaSFX;

    // Hearts.
    std::vector<engine::Handle<engine::Graphic>> heartImages;
    engine::Color heartEmptyColor = engine::Color(1.0f, 1.0f, 1.0f, 0.25f);
    float heartViewAutoFadeTime = 2.0f;
    int heartCountCache = 4;
    engine::Handle<engine::ParticleSystem> vfxHeartBreak;
    engine::Handle<engine::Transform> heartViewRoot;
    float heartOffset_OnPath = 0.5f;

    // Invincibility.
    float invincibleTimeCounter = 0.0f;
    engine::Handle<engine::ParticleSystem> invincibleVFX;

    // Water under the board.
    engine::Handle<engine::Transform> waterWaveRoot;
    std::vector<engine::Handle<engine::Transform>> waterWave;
    float waterWavePosXMuiltiplier = 0.9f;
    float waterWaveYRangeTop = 1.0f;
    float waterWaveYRangeBottom = -1.0f;
    engine::Vector3 waterWaveMin = engine::Vector3(1.0f, 1.0f, 1.0f);
    engine::Vector3 waterWaveMax = engine::Vector3(1.5f, 1.5f, 1.5f);
    engine::AnimationCurve waterLerpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Handle<engine::ParticleSystem> waterRippleParticle;
    float waterRippleSizeMulti = 1.0f;
    engine::Handle<engine::ParticleSystem> waterDropParticle;
    float waterDropEmissionMulti = 1.0f;
    bool waterWaveInited = false;
    // The particle modules' multipliers that the water sets: the ripple's start size and the
    // drops' emission rate (this engine's particle systems keep no modules of their own).
    float waterRippleStartSizeMultiplier = 0.0f;
    float waterDropRateMultiplier = 0.0f;

    // Injected.
    MainGamePlayData* mainGamePlayData = nullptr;
    AudioController* audioController = nullptr;
    TutorialManager* tutorialManager = nullptr;
    LevelManager* levelManager = nullptr;

    // Statics (shared across runs).
    // False from the start of a run's input until the run's first touch.
    static bool isTutorialClosed() { return s_isTutorialClosed; }
    static void SetTutorialClosed(bool value) { s_isTutorialClosed = value; }
    static bool isInvincibleWhileEasy;
    static bool isFirstTime;
    // The global shader float "Global_PathAddLight" (the path shine).
    static float globalPathAddLight;
    static void ResetStatics();

    void Init() override;
    static bool GetIsInvincibleWhileEasy();
    static void SetIsInvincibleWhileEasy(const std::string& value);
    static void SetIsFirstTime(bool value) { isFirstTime = value; }

    bool isInvincible() const;
    void SetInvincible();

    float moveSensitivity() const { return m_moveSensitivity; }
    void SetMoveSensitivity(float value) { m_moveSensitivity = value; }
    void LoadSensitiveSetting();
    float screenRatio();

    // Starts the input routine (ending one still running) with the rider at the origin.
    void InitInput();
    // The drag target for a viewport point, measured from `mouseAnchor`.
    engine::Vector3 DragTarget(const engine::Vector3& viewport) const;
    // The screen point in viewport units of the game camera (CameraController::mainCam): 0 to 1
    // across and up its pixel box; of the whole screen when there is no game camera.
    static engine::Vector3 ScreenToViewport(const engine::Vector2& screen);

    void ResetHeartView();
    void SetHeartVisible(bool visible);
    void SetHeartView(int current, int last, bool instant);
    bool heartsVisible() const { return m_heartsVisible; }

    // Reactions of the note objects.
    void PlayHitNoteAni();
    void PlayTapAnimation();
    void OnHitShake(NoteBehaviourBase* note);
    void PlaySodaVFX(const engine::Vector3& position);
    void OnHitPathNote(NoteBehaviour_Path* note, bool isPerfect);
    void PlayFinalNoteHitVFX();

    engine::Transform* transformCache();
    RiderTweens& tweens() { return m_tweens; }
    bool moveTipShown() const { return m_moveTipShown; }
    // Frames of the tap spin started (for tools and tests).
    int tapSpinCount() const { return m_tapSpinCount; }
    int shineCount() const { return m_shineCount; }

  protected:
    void Start() override;
    void Update() override;

  private:
    static engine::Block InputRoutine(engine::Handle<Player> self);
    bool IsGaming() const;
    bool IsPaused() const;
    float Delta() const;
    void PathUpdate(float dt);
    void WaterUpdate();
    void TapSpin(bool forPath);

    static bool s_isTutorialClosed;
    float m_moveSensitivity = 10.0f;
    float m_screenRatio = -1.0f;
    bool m_heartsVisible = true;
    bool m_moveTipShown = false;
    int m_tapSpinCount = 0;
    int m_shineCount = 0;
    std::shared_ptr<engine::Routine> m_inputRoutine;
    engine::Handle<engine::Transform> m_transformCache;
    RiderTweens m_tweens;
    // The heart fade runs as tweens of this key.
    engine::Object m_heartFadeKey;
};

}  // namespace Game
