#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Vector.h"
#include "utility/components/nobjectpool/TransformCacheBase.h"

namespace Game {

// Shifts a note's view sideways by a curve of its distance: on the view object under the note,
// its local position becomes offset (normalised) x curve(z / far) x offsetScale, with z the
// view's world z (the note's distance from the rider's plane). Stepped every frame while
// enabled, and by the owning note when it is placed. Main thread only.
class NoteViewOffsetCurve : public QuillbeamGames::TransformCacheBase {
  public:
    // Settings.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Direction of the shift in the x-y plane; shorter than 0.00001 counts as none.
    engine::Vector2 offset{0.0f, 1.0f};
    float offsetScale = 1.0f;  // world units at curve value 1
    // World distance that maps to curve time 1; 0 or less reads the curve at time 0.
    float far = 25.0f;

    void Tick();

  protected:
    void Update() override { Tick(); }
};

}  // namespace Game
