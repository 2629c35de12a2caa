/*
 * Moves a currency icon in two eased legs, from its position to a random burst point and from
 * there to the target, then calls onEnd. The routine waits for each leg in turn and checks in
 * between that the icon still exists.
 */
#include "utility/components/effects/UI_CurrencyTrace.h"

#include "engine/RandomGeometry.h"
#include "engine/Transform.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/utilitys/EaseUtilityTo.h"

namespace QuillbeamGames {

void UI_CurrencyTrace::SetCurrencyImage(const std::string& sprite) {
    if (auto* image = currencyImage.Get()) image->m_sprite = sprite;
}

engine::Vector3 UI_CurrencyTrace::GetRandomExplodeOffset() const {
    engine::Vector3 point = engine::Vector3::Zero();
    switch (explodeShape) {
        case ExplodeShape::InsideCircle: {
            const engine::Vector2 p = engine::RandomGeometry::insideUnitCircle();
            point = {p.x, p.y, 0.0f};
            break;
        }
        case ExplodeShape::InsideSphere:
            point = engine::RandomGeometry::insideUnitSphere();
            break;
        case ExplodeShape::OnSpherePlane:
            point = engine::RandomGeometry::onUnitSphere();
            break;
    }
    // z is dropped for the sphere shapes as well: the sphere point (0.6, 0, 0.8) with
    // explodeDistance 2.5 gives (1.5, 0, 0).
    return {point.x * explodeDistance, point.y * explodeDistance, 0.0f};
}

std::shared_ptr<engine::Routine> UI_CurrencyTrace::StartTrace(engine::Vector3 targetPos,
                                                              std::function<void()> onEnd) {
    RoutineManager* host = RoutineManager::Instance();
    if (!host) return nullptr;
    return host->StartCoroutine(
        TraceTask(engine::Handle<UI_CurrencyTrace>(this), targetPos, std::move(onEnd)));
}

engine::Block UI_CurrencyTrace::TraceTask(engine::Handle<UI_CurrencyTrace> self,
                                          engine::Vector3 targetPos, std::function<void()> onEnd) {
    UI_CurrencyTrace* trace = self.Get();
    if (!trace) co_return;
    engine::Handle<engine::Transform> moved(trace->transformCache());
    // The callback holds a handle to the transform instead of a plain pointer, so an easing step
    // after the transform's destruction does nothing.
    auto place = [moved](engine::Vector3 p) {
        if (auto* t = moved.Get()) t->SetPosition(p);
    };
    const engine::Vector3 start = trace->transformCache()->position();
    const engine::Vector3 burst = start + trace->GetRandomExplodeOffset();
    co_yield EaseUtility::To(start, burst, trace->explodeTime, trace->explodeEase, place);
    // An icon lost during the burst skips both the second leg and onEnd.
    if (!(trace = self.Get())) co_return;
    co_yield EaseUtility::To(burst, targetPos, trace->suckTime, trace->suckEase, place);
    if (onEnd) onEnd();
}

}  // namespace QuillbeamGames
