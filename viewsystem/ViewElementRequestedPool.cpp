/*
 * Lends rows made from one template and remembers which are out. Request takes an instance from
 * the runtime pool, shows it under the given parent and appends it to the queue. Recovery and
 * RecoveryAll take rows off the queue, make them leave and then call the optional recovery action.
 * The runtime pool is reached through a static handle of ViewElement, so all requested pools draw
 * on the same one.
 */
#include "viewsystem/ViewElementRequestedPool.h"

#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace ViewSystem {

namespace {
std::map<int, std::shared_ptr<ViewElementRequestedPool>>& Cache() {
    static std::map<int, std::shared_ptr<ViewElementRequestedPool>> cache;
    return cache;
}
}  // namespace

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement* t) : template_(t) {}

ViewElementRequestedPool::ViewElementRequestedPool(ViewElement* t,
                                                   std::function<void(ViewElement*)> action)
    : template_(t), recoveryAction(std::move(action)) {}

std::shared_ptr<ViewElementRequestedPool> ViewElementRequestedPool::GetPool(ViewElement* t) {
    if (!t) return nullptr;
    auto& slot = Cache()[t->GetInstanceID()];
    if (!slot) slot = std::make_shared<ViewElementRequestedPool>(t);
    return slot;
}

// Drops only the cache's references: a pool still held by a caller lives on, and the next GetPool
// for its template makes a second one.
void ViewElementRequestedPool::ClearPoolCache() {
    Cache().clear();
}

engine::Component* ViewElementRequestedPool::AsComponent(ViewElement* element) {
    return element;
}

ViewElementRuntimePool* ViewElementRequestedPool::runtimePool() {
    return ViewElement::runtimePool.Get();
}

ViewElement* ViewElementRequestedPool::Request(engine::Transform* root) {
    auto* pool = runtimePool();
    auto* t = template_.Get();
    if (!pool || !t) return nullptr;
    ViewElement* row = pool->RequestViewElement(t);
    if (!row) return nullptr;
    row->ChangePage(true, root, nullptr, 0, 0.0f, 0.0f, false, false);
    viewElementQueue.emplace_back(row);
    return row;
}

void ViewElementRequestedPool::Recovery(ViewElement* ve, bool ignoreTransition) {
    if (!ve) return;
    QueueExtension::Remove(viewElementQueue, ve);
    ve->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, ignoreTransition, false);
    if (recoveryAction) recoveryAction(ve);
}

void ViewElementRequestedPool::RecoveryAll(bool ignoreTransition) {
    if (auto* pool = runtimePool()) pool->RecoveryQueuedViewElement(true);
    // The front is read afresh each round and popped before the action runs, so the action may
    // itself change the queue. Rows destroyed in the meantime are dropped without an action call.
    while (!viewElementQueue.empty()) {
        auto row = viewElementQueue.front();
        viewElementQueue.pop_front();
        auto* ve = row.Get();
        if (!ve) continue;
        ve->ChangePage(false, nullptr, nullptr, 0, 0.0f, 0.0f, ignoreTransition, false);
        if (recoveryAction) recoveryAction(ve);
    }
}

void ViewElementRequestedPool::RecoveryQueuedItems() {
    if (auto* pool = runtimePool()) pool->RecoveryQueuedViewElement(true);
}

}  // namespace ViewSystem
