/*
 * Hands out element instances by template and takes them back. A request reuses a waiting instance
 * or clones the template. A returned element goes under the container and into recycleQueue, from
 * which the recovery routine deactivates it and moves it to the waiting queue of its PoolKey.
 * Unique templates skip both queues: their single instance stays in uniqueVeDicts and is only
 * deactivated on return.
 */
#include "viewsystem/ViewElementRuntimePool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

void ViewElementRuntimePool::Init(ViewElementPool* pool) {
    hierachyPool.Reset(pool);
    init = true;
}

int ViewElementRuntimePool::KeyOf(const ViewElement* source) {
    return source->GetInstanceID();
}

ViewElement* ViewElementRuntimePool::MakeInstance(ViewElement* source) {
    auto* container = hierachyPool.Get();
    engine::GameObject* parent = container ? container->gameObject() : nullptr;
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*source->gameObject(), parent);
    copy->SetActive(false);
    copy->SetName(source->gameObject()->GetName());
    return copy->GetComponent<ViewElement>();
}

ViewElement* ViewElementRuntimePool::RequestViewElement(ViewElement* source) {
    if (!source) return nullptr;
    const int key = KeyOf(source);
    ViewElement* instance = nullptr;
    if (source->IsUnique) {
        // Indexing adds an empty handle for a new key. It reads as null, just like the handle of
        // an instance destroyed since, and both cases lead to a new clone.
        instance = uniqueVeDicts[key].Get();
        if (!instance) {
            instance = MakeInstance(source);
            uniqueVeDicts[key].Reset(instance);
        }
    } else {
        // Indexing creates the queue for this key even when nothing waits in it.
        // RecoveryViewElement looks for that entry and destroys the element when there is none.
        auto& queue = veDicts[key];
        while (!queue.empty() && !queue.front()) queue.pop_front();  // destroyed while waiting
        if (queue.empty()) {
            instance = MakeInstance(source);
        } else {
            instance = queue.front().Get();
            queue.pop_front();
        }
    }
    // The instance carries its template's id, because its own id would not lead back to the
    // template's queue.
    if (instance) instance->PoolKey = key;
    return instance;
}

ViewElement* ViewElementRuntimePool::PrewarmUniqueViewElement(ViewElement* source) {
    if (!source || !source->IsUnique) {
        ViewSystemLog::LogWarning("The ViewElement trying to Prewarm is not an unique ViewElement");
        return nullptr;
    }
    const int key = KeyOf(source);
    if (auto* existing = uniqueVeDicts[key].Get()) {
        ViewSystemLog::LogWarning("ViewElement " + source->gameObject()->GetName() +
                                  " has been prewarmed");
        return existing;
    }
    auto* instance = MakeInstance(source);
    uniqueVeDicts[key].Reset(instance);
    instance->PoolKey = key;
    return instance;
}

void ViewElementRuntimePool::QueueViewElementToRecovery(ViewElement* element) {
    if (!element) return;
    if (auto* container = hierachyPool.Get())
        element->transform()->SetParent(container->transformCache(), true);
    if (element->IsUnique) {
        RecoveryViewElement(element);
        return;
    }
    // A second return before recovery is ignored. Two entries would put the element in the waiting
    // queue twice and lend one instance to two callers.
    bool queued = std::any_of(recycleQueue.begin(), recycleQueue.end(),
                              [element](const auto& h) { return h.Get() == element; });
    if (!queued) recycleQueue.emplace_back(element);
}

void ViewElementRuntimePool::RecoveryViewElement(ViewElement* element) {
    if (!element) return;
    if (element->IsUnique) {
        element->gameObject()->SetActive(false);
        return;
    }
    auto it = veDicts.find(element->PoolKey);
    if (it != veDicts.end()) {
        element->gameObject()->SetActive(false);
        it->second.emplace_back(element);
        return;
    }
    ViewSystemLog::LogWarning("Cannot find pool of ViewElement " +
                                  element->gameObject()->GetName() + ", Destroy directly.",
                              element);
    engine::EngineObject::Destroy(element);
}

std::shared_ptr<engine::Routine> ViewElementRuntimePool::RecoveryQueuedViewElement(bool force) {
    return StartCoroutine(RecoveryRoutine(engine::Handle<ViewElementRuntimePool>(this), force));
}

// Takes a handle instead of relying on a bare pointer, since the pool can be destroyed between two
// steps; the handle is resolved again after each yield.
engine::Block ViewElementRuntimePool::RecoveryRoutine(engine::Handle<ViewElementRuntimePool> self,
                                                      bool force) {
    auto* pool = self.Get();
    if (!pool) co_return;
    // Fixed before the loop: with 12 queued elements, an unforced run puts back 5, 5 and 2 in
    // successive steps, while a forced run takes all 12 in its first. Handles of destroyed
    // elements count towards the batch.
    const size_t batch =
        force ? pool->recycleQueue.size() : static_cast<size_t>(maxRecoveryPerFrame);
    while (true) {
        if (!(pool = self.Get()) || pool->recycleQueue.empty()) co_return;
        for (size_t n = 0; n < batch && !pool->recycleQueue.empty(); ++n) {
            auto element = pool->recycleQueue.front();
            pool->recycleQueue.pop_front();
            if (auto* e = element.Get()) pool->RecoveryViewElement(e);
        }
        co_yield nullptr;
    }
}

// Counts only handles whose element still exists, since destroyed ones stay in the queue until a
// request removes them from its front.
size_t ViewElementRuntimePool::WaitingCount(int poolKey) const {
    auto it = veDicts.find(poolKey);
    if (it == veDicts.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return h; }));
}

}  // namespace ViewSystem
