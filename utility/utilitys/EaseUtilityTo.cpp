/*
 * Runs value tweens as coroutines: both overloads move their callbacks into one template that
 * holds all the timing.
 */
#include "utility/utilitys/EaseUtilityTo.h"

#include "utility/components/globaltimer/GlobalTimer.h"

namespace QuillbeamGames::EaseUtility {

namespace {
// Parameters are taken by value because the coroutine frame needs its own copies; To has returned
// by the time later steps run.
template <class V>
engine::Block Tween(V start, V end, float duration, EaseStyle ease, std::function<void(V)> onUpdate,
                    std::function<void()> onComplete, float delay) {
    if (onUpdate) onUpdate(start);
    float elapsed = 0;
    while (elapsed < delay) {
        co_yield nullptr;
        elapsed += GlobalTimer::deltaTime();
    }
    // Time past the delay is dropped, not carried into the tween: with a delay of 0.1 and frames
    // of 0.04, the surplus 0.02 is lost.
    elapsed = 0;
    while (elapsed < duration) {
        // The loop condition keeps the fraction below 1 and rules out dividing by a zero duration.
        if (onUpdate) onUpdate(EasedLerp(start, end, elapsed / duration, ease));
        co_yield nullptr;
        elapsed += GlobalTimer::deltaTime();
    }
    if (onUpdate) onUpdate(end);
    if (onComplete) onComplete();
}
}  // namespace

engine::Block To(float start, float end, float duration, EaseStyle ease,
                 std::function<void(float)> onUpdate, std::function<void()> onComplete,
                 float delay) {
    return Tween<float>(start, end, duration, ease, std::move(onUpdate), std::move(onComplete),
                        delay);
}

engine::Block To(engine::Vector3 start, engine::Vector3 end, float duration, EaseStyle ease,
                 std::function<void(engine::Vector3)> onUpdate, std::function<void()> onComplete,
                 float delay) {
    return Tween<engine::Vector3>(start, end, duration, ease, std::move(onUpdate),
                                  std::move(onComplete), delay);
}

}  // namespace QuillbeamGames::EaseUtility
