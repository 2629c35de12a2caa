/*
 * Moves and judges one pooled note against the run clock. Init stores the beat and destination and
 * hides the view. Tick waits until the beat is within the show time, switches the view on, then in
 * each step checks for a miss, checks for a hit and moves the note. A hit goes through
 * OnHitPlayer, which reports score, effects and combo; here both outcomes end in RecoverSelf.
 * Derived notes change the rules by overriding GetMinShowTime, IsInTime and IsCollideWhenOnBeat.
 */
#include "game/notes/NoteBehaviourBase.h"

#include <cmath>

#include "engine/AnimationCurve.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "game/player/Player.h"
#include "game/run/LevelManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/utilitys/EaseUtility.h"

namespace Game {

namespace {
constexpr float kNoClock = -9999.0f;

float Ease(QuillbeamGames::EaseStyle style, float t) {
    const auto& fn = QuillbeamGames::EaseUtility::Get(style);
    return fn ? fn(t, 0.0f, 1.0f, 1.0f) : t;
}
}  // namespace

float NoteBehaviourBase::Clock() const {
    // Without run data the clock lies so far in the past that Tick keeps the view hidden: a beat
    // at 5 is 10004 s away, far more than a show time of a few seconds.
    return mainGamePlayData ? mainGamePlayData->gameTimeCounter : kNoClock;
}

TutorialManager* NoteBehaviourBase::Tutorial() const {
    if (tutorialManager) return tutorialManager;
    return mainGamePlayData ? mainGamePlayData->tutorialManager : nullptr;
}

engine::Vector3 NoteBehaviourBase::RiderPosition() const {
    if (!player || !engine::IsAlive(player)) return engine::Vector3::Zero();
    return player->transformCache()->position();
}

void NoteBehaviourBase::Awake() {
    // Recorded once, so later changes to isCountHit cannot alter the value TemplateIsCountHit
    // falls back on.
    if (!m_hasInitialIsCountHit) {
        m_initialIsCountHit = isCountHit;
        m_hasInitialIsCountHit = true;
    }
}

void NoteBehaviourBase::OnEnable() {
    if (!player) {
        if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
            app->ResolveInjection(this);
    }
    isProcessed = false;
}

void NoteBehaviourBase::UpdateBeatHint(engine::Renderer* hint, bool& isPending,
                                       const engine::AnimationCurve& curve, float z, float far,
                                       float sizeMin, float sizeMax) {
    if (z > far) {
        isPending = true;
        return;
    }
    if (isPending) {
        isPending = false;
        if (hint) hint->gameObject()->SetActive(true);
    }
    if (!hint) return;
    // With far 200, sizes 1.125 to 1.5 and a linear curve, z = 100 gives k = 0.5 and a scale of
    // 1.3125. A negative z, past the plane, clamps to k = 0.
    float k = far != 0 ? z / far : 0.0f;
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    float c = curve.Evaluate(k);
    c = c < 0 ? 0 : (c > 1 ? 1 : c);
    const float s = sizeMin + c * (sizeMax - sizeMin);
    hint->transform()->SetLocalScale(engine::Vector3(s, s, s));
}

float NoteBehaviourBase::GetFar() const {
    // Reads the run's show time, not the virtual GetMinShowTime. For 2 s the result is 12.5, so a
    // 2 s approach spans 25 units and a note with a longer show time gets a longer path.
    float m = mainGamePlayData ? mainGamePlayData->note_minShowTime : 0.0f;
    // A show time of 0 places every note on the rider's plane rather than dividing by zero.
    return m != 0 ? 25.0f / m : 0.0f;
}

float NoteBehaviourBase::GetMinShowTime() const {
    return mainGamePlayData ? mainGamePlayData->note_minShowTime : 0.0f;
}

void NoteBehaviourBase::Init(float beatTime_, const engine::Vector3& destinationPos_) {
    transformCache()->SetLocalScale(engine::Vector3::One());
    // Tick takes an inactive root as the sign of a first showing, so this is what lets the next
    // approach start its scale-in.
    if (auto* root = viewRoot.Get()) root->SetActive(false);
    beatTime = beatTime_;
    destinationPos = destinationPos_;
    isPerfectFrame = true;
    isProcessed = false;
    m_scaleInElapsed = -1.0f;
}

void NoteBehaviourBase::Tick() {
    const float t = Clock();
    const float m = GetMinShowTime();
    engine::GameObject* root = viewRoot.Get();
    if (!MainGamePlayData::isGameReady || beatTime - t > m) {
        if (root && root->activeSelf()) root->SetActive(false);
        return;
    }
    if (root && !root->activeSelf()) {
        root->SetActive(true);
        transformCache()->SetPosition(engine::Vector3(0.0f, 0.0f, kHiddenDistance));
        if (isScaleIn) {
            // A quarter of the show time, so 0.5 s for 2 s. The back ease rises above 1 before
            // settling, which makes the note briefly overshoot full size.
            m_scaleInDuration = m * 0.25f;
            m_scaleInElapsed = 0.0f;
            transformCache()->SetLocalScale(engine::Vector3::Zero());
        }
    }
    if (m_scaleInElapsed >= 0.0f) {
        m_scaleInElapsed += engine::Time::deltaTime();
        float p = m_scaleInDuration > 0 ? m_scaleInElapsed / m_scaleInDuration : 1.0f;
        if (p >= 1.0f) {
            p = 1.0f;
            m_scaleInElapsed = -1.0f;
        }
        float s = Ease(QuillbeamGames::EaseStyle::BackEaseOut, p);
        transformCache()->SetLocalScale(engine::Vector3(s, s, s));
    }
    // Miss.
    if (t - beatTime > missTimeOut) {
        // Tutorial notes and notes with isCauseMissing off are recovered without reporting a miss.
        // The step then goes on to the hit test, which fails as long as hit_time_range does not
        // exceed missTimeOut; a wider range would let a missed note also be judged as hit.
        if (GetIsCauseMissing() && mainGamePlayData) {
            if (mainGamePlayData->levelManager) mainGamePlayData->levelManager->OnNoteMissFX();
            mainGamePlayData->OnNoteMiss(transformCache()->position());
        }
        RecoverSelf();
    }
    // Hit.
    const bool collide = IsCollideWhenOnBeat();
    const bool inTime = IsInTime();
    if (collide && inTime) OnHitPlayer();
    // Approach.
    float k = m > 0 ? std::fabs(beatTime - t) / m : 0.0f;
    // With m = 2, 1 s left and the sine ease-out, k = 0.5 gives e of about 0.71, so the note is
    // still about 17.7 units away and gains speed toward the beat. Afterwards s is -1 and it flies
    // on behind the plane.
    float e = Ease(movementEaseType, k);
    float s = beatTime - t >= 0 ? 1.0f : -1.0f;
    transformCache()->SetPosition(engine::Vector3(
        destinationPos.x, destinationPos.y, z_offset + destinationPos.z + s * e * m * GetFar()));
    // Cleared after the judgement, so a hit in the first in-time step rates Perfect however late
    // that frame came.
    if (inTime) isPerfectFrame = false;
}

bool NoteBehaviourBase::IsInTime() const {
    float t = Clock();
    // The beat itself is excluded: for a beat at 10 and a range of 0.4, the window runs from just
    // after 10 up to 10.4.
    return t > beatTime && t - beatTime <= hit_time_range;
}

bool NoteBehaviourBase::IsInSquare(float range) const {
    engine::Vector3 note = Position();
    engine::Vector3 rider = RiderPosition();
    // Depth is left out because the clock decides the timing; only the lane offset counts here.
    return std::fabs(note.y - rider.y) <= range && std::fabs(note.x - rider.x) <= range;
}

bool NoteBehaviourBase::IsCollideWhenOnBeat() const {
    return IsInSquare(hit_square_range);
}

float NoteBehaviourBase::GetAddScore(NoteRating& rating) {
    if (isPerfectFrame) {
        rating = NoteRating::Perfect;
        return noteScore();
    }
    // With a range of 0.4 s, Perfect lasts to 0.08 s and Good to 0.16 s, so a hit 0.1 s late has r
    // = 0.25 and earns 0.66 of the score.
    float r = hit_time_range > 0 ? std::fabs(beatTime - Clock()) / hit_time_range : 0.0f;
    float factor;
    if (r <= 0.2f) {
        rating = NoteRating::Perfect;
        factor = 1.0f;
    } else if (r <= 0.4f) {
        rating = NoteRating::Good;
        factor = 0.66f;
    } else {
        rating = NoteRating::OK;
        factor = 0.33f;
    }
    return factor * noteScore();
}

void NoteBehaviourBase::OnHitPlayer() {
    if (isProcessed) return;
    isProcessed = true;
    if (auto* tutorial = Tutorial()) tutorial->AddTutorialMissionValue();
    NoteRating rating = NoteRating::Perfect;
    float s = GetAddScore(rating);
    if (mainGamePlayData) mainGamePlayData->AddScore(s);
    engine::GameObject* go = gameObject();
    const bool riderOk = player && engine::IsAlive(player);
    if (go && (go->CompareTag("Note") || go->CompareTag("Soda")) && mainGamePlayData &&
        mainGamePlayData->levelManager) {
        mainGamePlayData->levelManager->OnNoteHit(transformCache()->position(), this,
                                                  rating == NoteRating::Perfect);
    }
    if (go && go->CompareTag("Note") && riderOk) {
        if (IsTapNote()) {
            player->PlayTapAnimation();
        } else {
            player->PlayHitNoteAni();
        }
    }
    if (go && go->CompareTag("Soda")) {
        if (riderOk) player->PlaySodaVFX(transformCache()->position());
        if (mainGamePlayData) mainGamePlayData->AddCurrency(1, "Soda Note");
    }
    if (isCountHit && mainGamePlayData) {
        mainGamePlayData->AddCombo(rating);
        mainGamePlayData->AddHit();
    }
    if (riderOk) player->OnHitShake(this);
    // Recovery comes last because OnRecovery resets isCountHit and isProcessed, which the steps
    // above depend on.
    RecoverSelf();
}

bool NoteBehaviourBase::TemplateIsCountHit() const {
    auto& pools = QuillbeamGames::ObjectPoolManager::PoolDict();
    if (auto it = pools.find(poolKey()); poolKey() != 0 && it != pools.end()) {
        if (auto* pool = it->second.Get()) {
            if (auto* t = dynamic_cast<NoteBehaviourBase*>(pool->poolableObject.Get()))
                return t->isCountHit;
        }
    }
    return m_hasInitialIsCountHit ? m_initialIsCountHit : true;
}

void NoteBehaviourBase::OnRecovery() {
    isProcessed = false;
    isCountHit = TemplateIsCountHit();
    m_scaleInElapsed = -1.0f;
    PoolableObject::OnRecovery();
}

}  // namespace Game
