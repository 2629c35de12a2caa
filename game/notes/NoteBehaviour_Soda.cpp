/*
 * Places bonus notes on a ring and adds the beat hint to the base step.
 */
#include "game/notes/NoteBehaviour_Soda.h"

#include <cmath>

namespace Game {

engine::Vector3 NoteBehaviour_Soda::GetDestinationPosByIndex(int index) const {
    // With the default angles and d = 1, index 0 is at the top, (0, 1), and index 3 at the left,
    // (-1, 0).
    float a = initAngle + angle_v * static_cast<float>(index);
    return engine::Vector3(d * std::cos(a), d * std::sin(a), 0.0f);
}

void NoteBehaviour_Soda::Init(float beatTime_, int index) {
    Init(beatTime_, GetDestinationPosByIndex(index));
    if (auto* view = offsetCurve.Get()) view->Tick();
}

void NoteBehaviour_Soda::Tick() {
    NoteBehaviourBase::Tick();
    if (!gameObject()->activeSelf()) return;
    float z = Position().z;
    UpdateBeatHint(beatHintRenderer.Get(), isPending, curve, z, beatHintFar, sizeMin, sizeMax);
}

}  // namespace Game
