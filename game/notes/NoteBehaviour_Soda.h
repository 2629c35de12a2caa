#pragma once
#include <numbers>

#include "engine/AnimationCurve.h"
#include "engine/render/Renderer.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/notes/NoteViewOffsetCurve.h"

namespace Game {

// A bonus coin note of the ring after the last chart note: twelve of them on a circle of
// radius `d`, `angle_v` apart from `initAngle`, counter-clockwise. A hit gives one coin.
class NoteBehaviour_Soda : public NoteBehaviourBase {
  public:
    float initAngle = std::numbers::pi_v<float> / 2.0f;  // radians
    float angle_v = std::numbers::pi_v<float> / 6.0f;    // radians
    float d = 1.0f;
    // On the view: shifts it sideways as the note approaches.
    engine::Handle<NoteViewOffsetCurve> offsetCurve;
    engine::Handle<engine::Renderer> beatHintRenderer;
    float beatHintFar = 200.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float sizeMax = 1.5f;
    float sizeMin = 1.125f;
    float minShowTime = 2.0f;  // seconds
    bool isPending = true;

    // (d cos a, d sin a, 0) with a = initAngle + angle_v * index.
    engine::Vector3 GetDestinationPosByIndex(int index) const;
    // Ring position by index, the base initialisation, then the view's offset step.
    void Init(float beatTime_, int index);
    using NoteBehaviourBase::Init;
    float GetMinShowTime() const override { return minShowTime; }
    void Tick() override;
};

}  // namespace Game
