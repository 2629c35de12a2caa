/*
 * Moves the rider from touch input and turns run events into motion, sound and effects. InitInput
 * starts a coroutine that alone steers the root transform: it pulls it towards the drag target
 * while a finger is down and back to the centre otherwise. Update runs beside it and steps the
 * tweens, hearts, invincibility, water and path surfing. Note hits come in through the public
 * reaction methods; OnHitPathNote refills pathProgress, which PathUpdate counts down and
 * DragTarget reads to hold the rider on a circle. Delayed or repeated work holds handles and looks
 * the object up again before each use, since it may be gone by then.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/DeviceBridge.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "game/SettingController.h"
#include "game/audio/AudioController.h"
#include "game/camera/CameraController.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/notes/NoteBehaviour_Path.h"
#include "game/notes/NoteBehaviour_Tap.h"
#include "game/path/PathRoad.h"
#include "game/run/LevelManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/ApplicationController.h"
#include "gamesystem/GamePlayController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/utilitys/Vector2Extension.h"

namespace Game {

using QuillbeamGames::EaseStyle;

// Statics outlive any single Player, so ResetStatics has to put back exactly the values given
// here.
bool Player::s_isTutorialClosed = false;
bool Player::isInvincibleWhileEasy = true;
bool Player::isFirstTime = false;
float Player::globalPathAddLight = 0.0f;

namespace {
// The base is the share of the distance left after a 60th of a second; the result is the share to
// cover in dt. Base 0.4 gives 0.6 at dt = 1/60 and 1 - 0.4^2 = 0.84 at 1/30, the same as two short
// frames. A dt of 0 gives 0, so nothing moves.
float Smooth(float base, float dt) {
    return std::clamp(1.0f - std::pow(base, 60.0f * dt), 0.0f, 1.0f);
}

engine::Vector3 LerpVector(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return engine::Vector3::LerpUnclamped(a, b, t);
}

// Euler angles interpolated per component, so whole turns are included.
void TweenEuler(RiderTweens& tweens, engine::Transform* t, engine::Vector3 from, engine::Vector3 to,
                float delay, float duration, EaseStyle ease,
                std::function<void()> onComplete = nullptr) {
    engine::Handle<engine::Transform> h(t);
    tweens.Add(
        t, delay, duration, ease,
        [h, from, to](float p) {
            if (auto* x = h.Get())
                x->SetLocalRotation(engine::Quaternion::Euler(LerpVector(from, to, p)));
        },
        std::move(onComplete));
}

void TweenLocalPosition(RiderTweens& tweens, engine::Transform* t, engine::Vector3 to, float delay,
                        float duration, EaseStyle ease) {
    engine::Handle<engine::Transform> h(t);
    // The start is read now, not when the delay is over, so a caller must place the transform
    // before it calls this.
    engine::Vector3 from = t->localPosition();
    tweens.Add(t, delay, duration, ease, [h, from, to](float p) {
        if (auto* x = h.Get()) x->SetLocalPosition(LerpVector(from, to, p));
    });
}

void Play(const engine::Handle<engine::ParticleSystem>& fx) {
    if (auto* p = fx.Get()) p->Play();
}
}  // namespace

void Player::ResetStatics() {
    s_isTutorialClosed = false;
    isInvincibleWhileEasy = true;
    isFirstTime = false;
    globalPathAddLight = 0.0f;
}

engine::Transform* Player::transformCache() {
    if (!m_transformCache) m_transformCache.Reset(transform());
    return m_transformCache.Get();
}

void Player::Init() {
    isInvincibleWhileEasy = GetIsInvincibleWhileEasy();
}

bool Player::GetIsInvincibleWhileEasy() {
    // A key that was never stored counts as on; a stored text other than exactly "true" counts as
    // off.
    return engine::PreferenceStore::Default()->GetString(PP_InvincibleWhileEasy, "true") == "true";
}

void Player::SetIsInvincibleWhileEasy(const std::string& value) {
    engine::PreferenceStore::Default()->SetString(PP_InvincibleWhileEasy, value);
    isInvincibleWhileEasy = value == "true";
}

// Each ground is enough by itself, and the last one needs both the preference and a current song
// of pack type A. With no song loaded that ground does not apply.
bool Player::isInvincible() const {
    if (invincibleTimeCounter > 0) return true;
    if (isFirstTime) return true;
    const TutorialManager* tutorial =
        tutorialManager ? tutorialManager
                        : (mainGamePlayData ? mainGamePlayData->tutorialManager : nullptr);
    if (tutorial && tutorial->isInTutorial()) return true;
    auto* song = MainGamePlayData::currentSongData;
    return isInvincibleWhileEasy && song && song->songPackType == SongPackType::A;
}

void Player::SetInvincible() {
    // The time is set, not added, so a second call within the three seconds only restarts them. It
    // also clears a counter that Update has taken below zero.
    invincibleTimeCounter = invincibleTime;
    Play(invincibleVFX);
}

void Player::LoadSensitiveSetting() {
    int s = SettingController::GetSetting(SettingController::IntSetting::SensitiveInt);
    // Linear in the setting, with 35 as the medium point and 25 steps up to high. With the default
    // fields, 35 gives 10, 60 gives 15 and 10 gives 5.
    m_moveSensitivity =
        moveSensitivity_medium +
        static_cast<float>(s - 35) * (moveSensitivity_high - moveSensitivity_medium) / 25.0f;
    engine::Log::Info("Sensitivity Setting\xEF\xBC\x9A" + std::to_string(s < 0 ? 35 : s) +
                      "Value\xEF\xBC\x9A" + std::to_string(m_moveSensitivity));
}

float Player::screenRatio() {
    // A negative value marks the ratio as not yet worked out. It is computed on the first call and
    // then kept for this player, for example 1080 by 1920 gives 0.5625.
    if (m_screenRatio < 0) {
        int h = engine::Screen::height();
        m_screenRatio =
            h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 1.0f;
    }
    return m_screenRatio;
}

engine::Vector3 Player::ScreenToViewport(const engine::Vector2& screen) {
    // The game camera's viewport; the whole screen when there is no camera (or an empty one).
    if (auto* camera = CameraController::mainCam()) {
        // The box offset is taken off first, so a camera that covers part of the screen still
        // yields 0 to 1 inside its box. With x = 100 and width 800, a touch at 500 becomes 0.5.
        const engine::Rect box = camera->pixelRect();
        if (box.width > 0 && box.height > 0)
            return engine::Vector3((screen.x - box.x) / box.width, (screen.y - box.y) / box.height,
                                   0.0f);
    }
    float w = static_cast<float>(std::max(1, engine::Screen::width()));
    float h = static_cast<float>(std::max(1, engine::Screen::height()));
    return engine::Vector3(screen.x / w, screen.y / h, 0.0f);
}

// Measures the finger from the anchor, so a finger resting on the anchor means the centre,
// wherever the rider is. The ratio on x makes equal pixel distances count the same on both axes.
// With ratio 0.5 and sensitivity 10, a drag of 0.1 right and 0.1 up gives (0.5, 1.0) before the
// limits.
engine::Vector3 Player::DragTarget(const engine::Vector3& v) const {
    // The cast is needed because screenRatio fills its cache on first use.
    float ratio = const_cast<Player*>(this)->screenRatio();
    float x = (v.x - mouseAnchor.x) * ratio * m_moveSensitivity;
    float y = (v.y - mouseAnchor.y) * m_moveSensitivity;
    if (pathProgress > 0) {
        float len = std::sqrt(x * x + y * y);
        // Surfing keeps only the direction of the drag and puts the target at distance pathR. A
        // drag this short has no usable direction, and dividing by its length could give huge or
        // undefined values, so it means the centre.
        if (len <= 1e-5f) {
            x = 0;
            y = 0;
        } else {
            x = x / len * pathR;
            y = y / len * pathR;
        }
    }
    // The limits also apply to the surfing circle. Neither gameSize component may be negative, as
    // std::clamp needs its low bound not above its high one; a zero holds that axis at 0.
    x = std::clamp(x, -gameSize.x, gameSize.x);
    y = std::clamp(y, -gameSize.y, gameSize.y);
    return engine::Vector3(x, y, 0.0f);
}

// Without a controller the run counts as going on and, in IsPaused, as not paused, so the input
// routine still works then.
bool Player::IsGaming() const {
    auto* c = mainGamePlayData ? mainGamePlayData->gamePlayController() : nullptr;
    return !c || c->IsGaming();
}

bool Player::IsPaused() const {
    auto* c = mainGamePlayData ? mainGamePlayData->gamePlayController() : nullptr;
    return c && c->IsPause();
}

float Player::Delta() const {
    return QuillbeamGames::GlobalTimer::deltaTime();
}

void Player::InitInput() {
    transformCache()->SetPosition(engine::Vector3::Zero());
    // The old routine must end first, or two of them would pull the same transform in one frame.
    if (m_inputRoutine) StopCoroutine(m_inputRoutine);
    m_inputRoutine = StartCoroutine(InputRoutine(engine::Handle<Player>(this)));
    if (auto* camera = CameraController::ExistingInstance())
        camera->SetFollowTarget(transformCache());
}

// One pass goes through anchor, drag, pause and drift, then starts over. It is static and takes a
// handle because the player can be destroyed while the routine is suspended; after each yield p
// must be fetched again and tested before use.
engine::Block Player::InputRoutine(engine::Handle<Player> self) {
    Player* p = self.Get();
    if (!p) co_return;
    s_isTutorialClosed = false;
    p->pathProgress = 0.0f;
    if (auto* s = p->pathSfx.Get()) s->Stop();
    p->m_moveTipShown = true;  // the drag hint of the run page
    for (;;) {
        // Step C.
        p = self.Get();
        if (!p || !p->IsGaming()) co_return;
        if (engine::Input::touchCount() > 0) {
            // Needed for a finger that is already down when the routine gets here, as after a
            // pause: its Began phase may have passed, and the drag would be measured from an old
            // anchor.
            p->mouseAnchor = ScreenToViewport(engine::Input::GetTouch(0).position);
        }
        // Step A.
        while (engine::Input::touchCount() > 0 && !p->IsPaused()) {
            engine::Touch touch = engine::Input::GetTouch(0);
            engine::Vector3 v = ScreenToViewport(touch.position);
            // Covers a new first touch that takes over without a frame free of touches, in which
            // case this loop never ends and the anchor above is not renewed.
            if (touch.phase == engine::TouchPhase::Began) p->mouseAnchor = v;
            engine::Vector3 target = p->DragTarget(v);
            if (!s_isTutorialClosed) {
                s_isTutorialClosed = true;
                p->m_moveTipShown = false;
                // The loop starts with the first touch and keeps running. PathUpdate makes it
                // heard or silent through its volume and pitch.
                if (auto* s = p->pathSfx.Get()) {
                    s->SetLoop(true);
                    s->Play();
                }
            }
            engine::Transform* t = p->transformCache();
            engine::Vector3 pos = t->position();
            // With inputLerp at 0.4 the rider covers 60 percent of the remaining way in a 60th of
            // a second.
            t->SetPosition(pos + (target - pos) * Smooth(p->inputLerp, p->Delta()));
            co_yield nullptr;
            p = self.Get();
            // A run that has ended stops the routine even while the finger stays down.
            if (!p || !p->IsGaming()) co_return;
        }
        // First-run pause while no finger is down.
        if (s_isTutorialClosed && p->mainGamePlayData &&
            p->mainGamePlayData->GetLevelNoteProgress() < 1.0f) {
            // Reached when the finger is lifted, or when the drag loop ended because of a pause.
            // Before the first touch s_isTutorialClosed is still false, so waiting for that touch
            // does not pause the run.
            p->mainGamePlayData->PauseGame();
        }
        // Step B.
        for (;;) {
            if (engine::Input::touchCount() > 0 || p->IsPaused()) {
                // Holds the rider still during a pause and asks to resume on each frame in which
                // the pointer is pressed. Whether the run is still on is tested after the break,
                // at the top of the outer loop.
                while (p->IsPaused()) {
                    if (engine::Input::GetMouseButton(0) && p->mainGamePlayData)
                        p->mainGamePlayData->ResumeGame();
                    co_yield nullptr;
                    p = self.Get();
                    if (!p) co_return;
                }
                break;  // to step C
            }
            engine::Transform* t = p->transformCache();
            engine::Vector3 pos = t->position();
            // The centre is approached, not reached at once: 0.95^60 leaves about 5 percent of the
            // distance after one second.
            t->SetPosition(pos + (engine::Vector3::Zero() - pos) * Smooth(kDriftBase, p->Delta()));
            co_yield nullptr;
            p = self.Get();
            if (!p || !p->IsGaming()) co_return;
        }
    }
}

void Player::Start() {
    if (auto* root = waterWaveRoot.Get()) {
        // The water stays where it is in depth and height: it only follows the rider sideways.
        root->SetParent(transform()->parent(), true);
        waterWaveInited = true;
    }
}

// The root follows the rider every frame, while the costlier scaling of the waves and the
// multipliers is refreshed on every fourth frame only.
void Player::WaterUpdate() {
    engine::Transform* root = waterWaveRoot.Get();
    if (!waterWaveInited || !root || !root->gameObject()->activeInHierarchy()) return;
    engine::Vector3 rider = transformCache()->position();
    root->SetPosition(
        engine::Vector3(waterWavePosXMuiltiplier * rider.x, root->position().y, rider.z));
    if (engine::Time::frameCount() % 4 != 0) return;
    const float top = waterWaveYRangeTop, bottom = waterWaveYRangeBottom;
    const float span = top - bottom;
    // 0 with the rider at or above the top of the range, 1 at or below the bottom. With the range
    // 1 to -1, a rider at y = 0 gives |(0 - 1) / 2| = 0.5. The min and max keep the clamp valid if
    // the two fields are swapped, and an empty range gives 0.
    float t =
        span != 0
            ? std::fabs((std::clamp(rider.y, std::min(bottom, top), std::max(bottom, top)) - top) /
                        span)
            : 0.0f;
    float b = std::clamp(waterLerpCurve.Evaluate(t), 0.0f, 1.0f);
    for (auto& h : waterWave) {
        engine::Transform* wave = h.Get();
        if (!wave) continue;
        engine::Vector3 scale = LerpVector(waterWaveMin, waterWaveMax, b);
        // Waves on the right are mirrored. The scale is built anew from the two limits each time,
        // so the sign does not flip back on the next refresh.
        if (wave->localPosition().x >= 0) scale.x = -scale.x;
        wave->SetLocalScale(scale);
    }
    waterRippleStartSizeMultiplier = t * waterRippleSizeMulti;
    waterDropRateMultiplier = t * waterDropEmissionMulti;
}

void Player::Update() {
    const float dt = Delta();
    // Tweens go first, so what PathUpdate writes to the same model transforms afterwards wins for
    // this frame. They run on the engine's clock, while dt comes from the global timer.
    m_tweens.Step(engine::Time::deltaTime());
    // Hearts.
    if (mainGamePlayData && mainGamePlayData->heartCount != heartCountCache) {
        int count = mainGamePlayData->heartCount;
        // The old count goes in before the cache is updated, as it tells which hearts break: from
        // 3 to 2 that is the heart at index 2.
        SetHeartView(count, heartCountCache, heartCountCache < count);
        heartCountCache = count;
    }
    // Invincibility.
    if (isInvincible()) {
        // Counts down under every ground for invincibility, so it can fall below zero. The effect
        // stops only once no ground is left.
        invincibleTimeCounter -= engine::Time::deltaTime();
    } else if (auto* fx = invincibleVFX.Get(); fx && fx->isPlaying()) {
        fx->Stop();
    }
    WaterUpdate();
    PathUpdate(dt);
    // Taps.
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    if (engine::Input::AnyTouchBegan() && app && app->IsInGame()) {
        if (NoteBehaviour_Tap::Tap()) TapSpin(false);
    }
}

void Player::PathUpdate(float dt) {
    // Both counters run on below zero without a floor. That does no harm because OnHitPathNote
    // assigns them instead of adding.
    pathProgress -= dt;
    pathShineCD -= dt;
    const bool surfing = pathProgress > 0;
    const float k = Smooth(kPathBase, dt);
    if (auto* h = heartViewRoot.Get()) {
        h->SetLocalPosition(surfing ? engine::Vector3::Up() * heartOffset_OnPath
                                    : engine::Vector3::Zero());
    }
    if (auto* s = pathSfx.Get()) {
        float pitch = surfing ? pathSfxPitch : 0.0f;
        float volume = surfing ? pathSfxVolume : 0.0f;
        s->SetPitch(s->pitch() + (pitch - s->pitch()) * k);
        s->SetVolume(s->volume() + (volume - s->volume()) * k);
    }
    if (auto* m = skinViewTransform.Get()) {
        engine::Vector3 to =
            surfing ? viewLocalPos + engine::Vector3(0.0f, 0.4f, 0.0f) : viewLocalPos;
        m->SetLocalPosition(LerpVector(m->localPosition(), to, k));
    }
    if (auto* b = boardViewTransform.Get()) {
        engine::Vector3 to = surfing ? engine::Vector3(0.0f, -0.1f, 0.0f) : engine::Vector3::Zero();
        b->SetLocalPosition(LerpVector(b->localPosition(), to, k));
    }
    if (surfing) {
        if (auto* m = skinViewTransform.Get()) {
            engine::Vector3 w = m->position();
            float a = QuillbeamGames::Vector2Extension::ToAngle(engine::Vector2(w.x, w.y));
            m->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, a + 90.0f));
        }
    }
    // Runs only on the frame surfing starts or ends, as isOn_Pre is updated last. The rotation
    // left by surfing is cleared before TapSpin sets its own starting pose.
    if (surfing != isOn_Pre) {
        if (auto* m = skinViewTransform.Get()) m->SetLocalRotation(engine::Quaternion::Identity());
        if (auto* a = animator.Get()) a->SetBool("IsOnPath", surfing);
        TapSpin(true);
    }
    if (!surfing) hittingPathRoad.Reset();
    isOn_Pre = surfing;
}

void Player::TapSpin(bool forPath) {
    if (!forPath) ++m_tapSpinCount;
    const EaseStyle modelEase = forPath ? EaseStyle::CubicEaseOut : EaseStyle::CircleEaseInOut;
    if (auto* m = skinViewTransform.Get()) {
        // Tweens still running on the model are finished first, or the old and the new ones would
        // write the same transform.
        m_tweens.Complete(m, true);
        // The pose is set at once because a tap's tweens wait 0.2 seconds, and the position tween
        // takes its start from here.
        m->SetLocalRotation(engine::Quaternion::Euler(-200.0f, -10.0f, -140.0f));
        m->SetLocalPosition(engine::Vector3(-0.2f, -0.3f, 0.2f));
        float delay = forPath ? 0.0f : 0.2f;
        float duration = forPath ? 0.2f : 0.3f;
        TweenEuler(m_tweens, m, engine::Vector3(-200.0f, -10.0f, -140.0f), engine::Vector3::Zero(),
                   delay, duration, modelEase);
        TweenLocalPosition(m_tweens, m, viewLocalPos, delay, duration,
                           forPath ? EaseStyle::CubicEaseOut : EaseStyle::SineEaseOut);
    }
    if (auto* b = boardViewTransform.Get()) {
        m_tweens.Complete(b, true);
        b->SetLocalPosition(engine::Vector3::Zero());
        engine::Handle<engine::Transform> h(b);
        // Angles are interpolated as plain numbers, so -650 to 0 is about 1.8 full turns; a
        // quaternion blend would take the short way. The callback then leaves the board tilted by
        // -20 degrees, the same rest pose as after PlayHitNoteAni.
        TweenEuler(m_tweens, b, engine::Vector3(0.0f, 270.0f, -650.0f), engine::Vector3::Zero(),
                   0.0f, forPath ? 0.4f : 0.5f, modelEase, [h] {
                       if (auto* x = h.Get())
                           x->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -20.0f));
                   });
    }
}

void Player::PlayHitNoteAni() {
    if (auto* a = animator.Get()) a->SetTrigger("Hit");
    if (auto* b = boardViewTransform.Get()) {
        m_tweens.Complete(b, true);
        engine::Handle<engine::Transform> h(b);
        TweenEuler(m_tweens, b, engine::Vector3(20.0f, 10.0f, 180.0f),
                   engine::Vector3(0.0f, 0.0f, -20.0f), 0.0f, 0.33f, EaseStyle::CubicEaseOut, [h] {
                       if (auto* x = h.Get())
                           x->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -20.0f));
                   });
    }
}

void Player::PlayTapAnimation() {
    if (auto* a = animator.Get()) a->SetTrigger("Tap");
}

void Player::OnHitShake(NoteBehaviourBase*) {
    if (auto* v = viewTransform.Get()) {
        // The scale is absolute, so quick hits restart the bump from 1.25 and do not build up.
        m_tweens.Complete(v, false);
        engine::Handle<engine::Transform> h(v);
        v->SetLocalScale(engine::Vector3(1.25f, 1.25f, 1.25f));
        m_tweens.Add(v, 0.0f, 0.2f, EaseStyle::CubicEaseOut, [h](float p) {
            float s = 1.25f + (1.0f - 1.25f) * p;
            if (auto* x = h.Get()) x->SetLocalScale(engine::Vector3(s, s, s));
        });
    }
}

void Player::PlaySodaVFX(const engine::Vector3& position) {
    if (auto* s = sodaParticleSystem.Get()) {
        s->transform()->SetPosition(position);
        s->Play();
    }
    if (audioController && sodaSFX)
        audioController->PlaySFX(sodaSFX, AudioController::AudioOutput::Sfx);
}

void Player::OnHitPathNote(NoteBehaviour_Path* note, bool isPerfect) {
    if (!note) return;
    hittingPathRoad.Reset(note->parentPathRoad());
    engine::DeviceBridge::VibrationAsLight();
    Play(isPerfect ? vfxPathSurfing_perfect : vfxPathSurfing_normal);
    auto playHitSound = [this] {
        if (audioController && pathHitSfx) {
            audioController->TryPlaySFX_WithAboe(pathHitSfx, AudioController::AudioOutput::Sfx);
        }
    };
    // pathProgress is tested before it is refilled below, so zero or less means that this hit
    // begins a new surf. The branch thus serves the first and the last note of a path.
    if (note->isEnd || pathProgress <= 0) {
        playHitSound();
        Play(vfxPathFinal);
        hittingPathRoad.Reset();
    }
    // Every path hit resets the cooldown, so a shine needs more than pathShineCDDefault since the
    // last hit, not since the last shine. Hits 0.2 seconds apart shine once, at the first.
    if (pathShineCD < 0) {
        playHitSound();
        ++m_shineCount;
        globalPathAddLight = 5.0f;
        // Drops an earlier fade that would overwrite the new one. Tweens of the model and board
        // have their transforms as keys and are not touched.
        m_tweens.Kill(this);
        m_tweens.Add(this, 0.0f, 1.0f, EaseStyle::QuartEaseOut,
                     [](float p) { globalPathAddLight = 5.0f * (1.0f - p); });
    }
    pathShineCD = pathShineCDDefault;
    if (levelManager) levelManager->PathGlow(true);
    // A hit sets the remaining time and does not add to it, so surfing ends when no further path
    // note is hit within 0.3 seconds. An end note ends it at the next PathUpdate.
    pathProgress = note->isEnd ? 0.0f : kPathHoldTime;
    // Comes last because isEnd is still read above.
    note->RecoverSelf();
}

void Player::PlayFinalNoteHitVFX() {
    Play(vfxFinalNoteHit);
}

void Player::ResetHeartView() {
    for (auto& h : heartImages) {
        if (auto* g = h.Get()) {
            engine::Color c = g->color();
            c.a = 1.0f;
            g->SetColor(c);
        }
    }
    // Equal counts mean that no heart plays the break effect, and the call starts the wait before
    // the fade again.
    SetHeartView(4, 4, false);
}

void Player::SetHeartVisible(bool visible) {
    m_heartsVisible = visible;
    for (auto& h : heartImages) {
        if (auto* g = h.Get()) g->SetEnabled(visible);
    }
}

// Recolours the hearts, then lets them fade out after heartViewAutoFadeTime. The instant flag
// holds back only the break effect, not the fade.
void Player::SetHeartView(int current, int last, bool instant) {
    if (heartImages.empty()) return;
    // A fade still running would go on lowering the alpha of the colours set below.
    m_tweens.Kill(&m_heartFadeKey);
    for (int i = 0; i < static_cast<int>(heartImages.size()); ++i) {
        engine::Graphic* g = heartImages[static_cast<size_t>(i)].Get();
        if (!g) continue;
        g->SetColor(i < current ? engine::Color::White() : heartEmptyColor);
        if (last > i && i >= current && !instant) {
            if (auto* fx = vfxHeartBreak.Get()) {
                fx->transform()->SetPosition(g->transform()->position());
                fx->Play();
            }
        }
    }
    std::vector<engine::Handle<engine::Graphic>> hearts = heartImages;
    std::vector<float> from;
    // Read after the recolouring, so full hearts start from alpha 1 and empty ones from that of
    // heartEmptyColor. A missing image still adds an entry, which keeps both lists in step by
    // index.
    for (auto& h : hearts) from.push_back(h.Get() ? h.Get()->color().a : 0.0f);
    // The lists are captured by value since the fade outlives this call. Each heart fades in
    // proportion: halfway, 1 has become 0.5 and 0.25 has become 0.125.
    m_tweens.Add(&m_heartFadeKey, heartViewAutoFadeTime, 0.3f, EaseStyle::Linear,
                 [hearts, from](float p) {
                     for (size_t i = 0; i < hearts.size(); ++i) {
                         if (auto* g = hearts[i].Get()) {
                             engine::Color c = g->color();
                             c.a = from[i] * (1.0f - p);
                             g->SetColor(c);
                         }
                     }
                 });
}

}  // namespace Game
