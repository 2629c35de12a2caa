#pragma once
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "utility/components/nobjectpool/PoolableObject.h"

namespace QuillbeamGames {

// A pooled flyer (a coin or experience point flying to its counter): it bursts away from where
// it was placed, homes in on the target, vanishes there (scale zero), reports and goes back to its
// pool. The flight is a routine of the global routine host, so it goes on while the flyer itself
// is deactivated. Whoever takes it from the pool sets the scale it needs. Main thread only.
class TraceBehaviour : public PoolableObject {
  public:
    using EndCallback = std::function<void(engine::GameObject* trace, engine::Vector3 targetPos)>;

    // Starts the flight to the world position `targetPos`; `onEnd` (may be empty) runs at the
    // target, before the flyer goes back to its pool. nullptr when there is no routine host.
    std::shared_ptr<engine::Routine> StartTrace(engine::Vector3 targetPos, EndCallback onEnd);

    // Range of the burst distance in world units, drawn from x to y (negative bursts the other
    // way).
    engine::Vector2 explodeForceRandomRange{-200.0f, 200.0f};
    // Homing speed factor: 1500 * acc world units per second.
    float acc = 1.0f;
    // Distance to the target at which the homing ends.
    float destroyRange = 0.05f;
    // Seconds of the burst.
    float scatterDuration = 1.0f;
    // Longest homing time in seconds; then the flyer jumps to the target.
    float shrinkDuration = 1.0f;

    static constexpr float kHomingSpeed = 1500.0f;

  private:
    static engine::Block TraceTask(engine::Handle<TraceBehaviour> self, engine::Vector3 targetPos,
                                   EndCallback onEnd);
};

}  // namespace QuillbeamGames
