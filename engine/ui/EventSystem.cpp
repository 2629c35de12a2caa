/*
 * Keeps track of the current event system and finds the graphics under a screen point. Enabling a
 * system makes it current, disabling it clears that place, and the next query then looks for
 * another enabled one. The raycast uses none of this state: it walks a freshly built draw list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
Handle<EventSystem>& Current() {
    static Handle<EventSystem> current;
    return current;
}
}  // namespace

EventSystem* EventSystem::current() {
    if (auto* es = Current().Get()) return es;
    // The previous current one went away: fall back to any enabled one in the loaded scenes.
    if (auto* engine = Engine::TryCurrent()) {
        for (auto* es : engine->FindObjectsOfType<EventSystem>()) {
            if (es->isActiveAndEnabled()) {
                Current().Reset(es);
                return es;
            }
        }
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    Current().Reset(this);
}

void EventSystem::OnDisable() {
    // Disabling a system that is not the current one must not unseat the one that is.
    if (Current().Get() == this) Current().Reset();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    const auto items = UIDrawList::Build();
    // Later items are drawn over earlier ones, so walking backwards puts the topmost hit first.
    for (size_t i = items.size(); i-- > 0;) {
        const UIDrawItem& item = items[i];
        if (!item.hasRaycaster || !item.blocksRaycasts || !item.graphic->raycastTarget()) continue;
        auto local = item.placement.toScreen.Inverse(screenPoint);
        const Rect& r = item.placement.local;
        // The point is tested in the graphic's own space, so rotated graphics are hit on their
        // true shape. Points exactly on an edge count as hits.
        if (!local || local->x < r.x || local->x > r.xMax() || local->y < r.y ||
            local->y > r.yMax())
            continue;
        hits.push_back(
            {item.graphic, item.graphic->gameObject(), static_cast<int>(i), item.interactable});
    }
    return hits;
}

}  // namespace engine
