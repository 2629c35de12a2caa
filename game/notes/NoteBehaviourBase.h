#pragma once
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/songs/ChartEnums.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/utilitys/EaseStyle.h"

namespace engine {
class AnimationCurve;
class Renderer;
}  // namespace engine

namespace Game {

class MainGamePlayData;
class Player;
class TutorialManager;

// The pooled object of one note while it is on screen. Its agent spawns and initialises it; it
// then flies toward the rider's plane as the run clock nears its beat and judges itself every
// frame: hit when the rider is on it inside the window after its beat, missed once the clock
// is more than `missTimeOut` past the beat. Times are seconds of the run clock; positions are
// world units (lanes at -1, 0, 1; z along the approach). Main thread only.
class NoteBehaviourBase : public QuillbeamGames::PoolableObject {
  public:
    enum class NoteRating : int32_t { Perfect = 0, Good = 1, OK = 2 };
    using NormalNoteTrack = Game::NormalNoteTrack;

    // Seconds after the beat after which an unhit note is missed (strictly greater).
    static constexpr float missTimeOut = 0.4f;
    // Distance at which a note waits while its first placement is pending.
    static constexpr float kHiddenDistance = 10000.0f;

    // Settings.
    float _noteScore = 1.0f;
    float noteScore() const { return _noteScore; }
    bool isCountHit = true;
    float hit_square_range = 0.45f;
    float hit_time_range = 0.4f;
    float z_offset = 0.35f;
    bool isCauseMissing = true;
    QuillbeamGames::EaseStyle movementEaseType = QuillbeamGames::EaseStyle::SineEaseOut;
    bool isScaleIn = true;
    engine::Handle<engine::GameObject> viewRoot;

    // State.
    float beatTime = 0.0f;
    engine::Vector3 destinationPos;
    bool isProcessed = false;
    bool isTutorialUse = false;
    bool isPerfectFrame = true;

    // Injected (filled when enabled while `player` is empty).
    MainGamePlayData* mainGamePlayData = nullptr;
    Player* player = nullptr;
    TutorialManager* tutorialManager = nullptr;
    // The tutorial that hits count toward: the injected one, else the run data's.
    TutorialManager* Tutorial() const;

    // The score this hit adds (before the combo weighting) and its rating.
    virtual float GetAddScore(NoteRating& rating);
    virtual void Init(float beatTime_, const engine::Vector3& destinationPos_);
    float GetFar() const;
    virtual float GetMinShowTime() const;
    // The per-frame step.
    virtual void Tick();
    virtual bool IsInTime() const;
    virtual bool IsCollideWhenOnBeat() const;
    virtual void OnHitPlayer();
    // Back in the pool: flags cleared, `isCountHit` back to the template's value, collider on,
    // object off.
    void OnRecovery() override;

    // beatTime - run clock.
    float timeDiff() const { return beatTime - Clock(); }
    bool GetIsCauseMissing() const { return isCauseMissing && !isTutorialUse; }
    void SetIsTutorialUse(bool value) { isTutorialUse = value; }
    void SetBeatTime(float value) { beatTime = value; }

    // The run clock (-9999 without run data).
    float Clock() const;
    // The rider's world position (origin without a rider).
    engine::Vector3 RiderPosition() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override { Tick(); }
    // Tap notes play the rider's tap animation on a hit instead of the hit animation.
    virtual bool IsTapNote() const { return false; }
    // The object's world position.
    engine::Vector3 Position() const {
        return const_cast<NoteBehaviourBase*>(this)->transformCache()->position();
    }
    // The base square test with the given half size.
    bool IsInSquare(float range) const;
    // The beat hint of normal, tap and soda notes, once per step. Within `far` of the rider's
    // plane the hint is shown (its object switched on the first step in range, while `isPending`
    // holds) and scaled to sizeMin + clamp(curve(clamp(z / far))) * (sizeMax - sizeMin); out of
    // range, `isPending` is set again so the next approach shows it. No hint: only the flag moves.
    static void UpdateBeatHint(engine::Renderer* hint, bool& isPending,
                               const engine::AnimationCurve& curve, float z, float far,
                               float sizeMin, float sizeMax);

  private:
    // The isCountHit of this object's template (or of the first value it had).
    bool TemplateIsCountHit() const;

    bool m_initialIsCountHit = true;
    bool m_hasInitialIsCountHit = false;
    float m_scaleInElapsed = -1.0f;  // < 0: no scale-in running
    float m_scaleInDuration = 0.0f;
};

}  // namespace Game
