#pragma once
#include <functional>

#include "engine/Block.h"
#include "engine/Vector.h"
#include "utility/utilitys/EaseStyle.h"
#include "utility/utilitys/EaseUtility.h"

// Value tweens: routines that report an eased value once per frame. They own no host and make
// no engine object; the caller runs them where it likes (a behaviour's StartCoroutine, the
// routine host, a tasklet). Time is always GlobalTimer::deltaTime(), whichever host steps them.
namespace QuillbeamGames::EaseUtility {

// Nothing runs until the first step. First step: reports `start`. Then, while less than `delay`
// seconds have passed, waits a frame at a time without reporting. In the step in which the delay
// ran out, the elapsed time starts again from 0 and, while it is below `duration`, the eased
// value at elapsed / duration is reported and the routine waits a frame. Finally, in the step in
// which the elapsed time reaches `duration`, it reports exactly `end` and calls `onComplete`.
// A duration of 0 without delay reports start and end and completes within its first step.
// Stopping the routine early leaves the last report in place and calls nothing.
engine::Block To(float start, float end, float duration, EaseStyle ease,
                 std::function<void(float)> onUpdate, std::function<void()> onComplete = nullptr,
                 float delay = 0);
// The same for 3-component vectors, each component eased with the same fraction.
engine::Block To(engine::Vector3 start, engine::Vector3 end, float duration, EaseStyle ease,
                 std::function<void(engine::Vector3)> onUpdate,
                 std::function<void()> onComplete = nullptr, float delay = 0);

}  // namespace QuillbeamGames::EaseUtility
