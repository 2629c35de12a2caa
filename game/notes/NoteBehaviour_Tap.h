#pragma once
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/render/Renderer.h"
#include "game/notes/NoteBehaviourBase.h"

namespace Game {

struct TapNoteData;

// The tap note: never hit by the rider's position; a touch that begins takes the nearest tap
// note in time when it is within its window, before or after its beat. It comes on a longer
// approach, spins as it flies and shakes once it has reached the rider's plane.
class NoteBehaviour_Tap : public NoteBehaviourBase {
  public:
    float rotateAmount = 360.0f;  // degrees
    float shakeOffset = 0.5f;
    engine::Handle<engine::Renderer> beatHintRenderer;
    float beatHintFar = 200.0f;
    engine::AnimationCurve sizeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float sizeMax = 1.5f;
    float sizeMin = 1.125f;
    bool isPending = true;

    void Init(float beatTime_, const engine::Vector3& destinationPos_) override;
    void Init(const TapNoteData& data);
    float GetMinShowTime() const override;
    void Tick() override;
    bool IsInTime() const override;
    bool IsCollideWhenOnBeat() const override { return false; }
    void OnRecovery() override;

    // A touch began: the nearest live tap note in time (ties: the first listed) is hit when it is
    // in time. True when a note was hit.
    static bool Tap();
    static void ClearList() { allTapBehaviours.clear(); }
    // The live tap notes in the order they were initialised.
    static std::vector<engine::Handle<NoteBehaviour_Tap>> allTapBehaviours;

  protected:
    bool IsTapNote() const override { return true; }
};

}  // namespace Game
