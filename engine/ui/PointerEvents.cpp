/*
 * Broadcasts a canvas group change down an object tree. Execute checks each object's activity
 * again at its turn, so one that an earlier handler deactivated is skipped.
 */
#include "engine/ui/PointerEvents.h"

#include <vector>

#include "engine/Behaviour.h"

namespace engine {

void ExecuteEvents::NotifyCanvasGroupChanged(GameObject* root) {
    if (!root) return;
    // Collected first: a handler may change the hierarchy.
    std::vector<GameObject*> objects;
    root->VisitTree(false, [&](const GameObject& o) {
        objects.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (auto* o : objects)
        Execute<ICanvasGroupChangedHandler>(
            o, [](ICanvasGroupChangedHandler& h) { h.OnCanvasGroupChanged(); });
}

}  // namespace engine
