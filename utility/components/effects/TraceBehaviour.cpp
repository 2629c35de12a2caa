/*
 * Flies an object to a target in a coroutine with two phases: a burst in a random direction, then
 * homing until it is near enough or time runs out. Both ways out of the homing meet at the end,
 * where the flyer is placed on the target, scaled to zero, reported and given back. The coroutine
 * holds a handle to the flyer and fetches the pointer again after each wait, ending without the
 * callback if the flyer is gone.
 */
#include "utility/components/effects/TraceBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RandomGeometry.h"
#include "engine/Transform.h"
#include "utility/singletons/RoutineManager.h"

namespace QuillbeamGames {

namespace {
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep) {
    const engine::Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta * (maxStep / distance);
}
}  // namespace

std::shared_ptr<engine::Routine> TraceBehaviour::StartTrace(engine::Vector3 targetPos,
                                                            EndCallback onEnd) {
    RoutineManager* host = RoutineManager::Instance();
    if (!host) return nullptr;
    return host->StartCoroutine(
        TraceTask(engine::Handle<TraceBehaviour>(this), targetPos, std::move(onEnd)));
}

engine::Block TraceBehaviour::TraceTask(engine::Handle<TraceBehaviour> self,
                                        engine::Vector3 targetPos, EndCallback onEnd) {
    TraceBehaviour* trace = self.Get();
    if (!trace) co_return;
    const engine::Vector3 direction =
        engine::RandomGeometry::onUnitSphere() *
        engine::Random::Range(trace->explodeForceRandomRange.x, trace->explodeForceRandomRange.y);
    const engine::Vector3 start = trace->transformCache()->position();
    const float scatterDuration = trace->scatterDuration;

    // The burst: decelerates sharply; the first frame shows the starting point.
    for (float t = 0; t < scatterDuration;) {
        // At half the duration k is already 1 - 0.5^8, about 0.996. A duration of 0 skips the
        // loop, so the division never sees it.
        const float k = std::clamp(1.0f - std::pow(1.0f - t / scatterDuration, 8.0f), 0.0f, 1.0f);
        trace->transformCache()->SetPosition(start + direction * k);
        t += engine::Time::deltaTime();
        co_yield nullptr;
        if (!(trace = self.Get())) co_return;  // destroyed mid-flight
    }

    // The homing, from the frame in which the burst ended.
    for (float h = 0; h < trace->shrinkDuration;) {
        const float dt = engine::Time::deltaTime();
        engine::Transform* at = trace->transformCache();
        if (engine::Vector3::Distance(at->position(), targetPos) <= trace->destroyRange) {
            at->SetPosition(targetPos);
            break;
        }
        // With acc 1 and a frame of 0.02 seconds the step is 30 units; MoveTowards lands on the
        // target instead of passing it.
        at->SetPosition(MoveTowards(at->position(), targetPos, dt * trace->acc * kHomingSpeed));
        h += dt;
        co_yield nullptr;
        if (!(trace = self.Get())) co_return;
    }

    trace->transformCache()->SetPosition(targetPos);
    trace->transformCache()->SetLocalScale(engine::Vector3::Zero());
    if (onEnd) onEnd(trace->gameObject(), targetPos);
    // onEnd may have destroyed the flyer, so the handle is asked again.
    if ((trace = self.Get())) trace->RecoverSelf();
}

}  // namespace QuillbeamGames
