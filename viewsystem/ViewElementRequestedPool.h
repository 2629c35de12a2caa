#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Transform;
}

namespace ViewSystem {

class ViewElement;
class ViewElementRuntimePool;

// Removes every entry equal to `item` from a queue, keeping the order of the others.
struct QueueExtension {
    template <class T, class U>
    static void Remove(std::deque<T>& queue, const U& item) {
        std::deque<T> kept;
        for (auto& entry : queue) {
            if (!(entry == item)) kept.push_back(entry);
        }
        queue = std::move(kept);
    }
};

// Rows made from one template for screens that fill lists: requested from the runtime pool,
// shown under a parent, tracked, and all sent back together.
class ViewElementRequestedPool {
  public:
    explicit ViewElementRequestedPool(ViewElement* template_);
    ViewElementRequestedPool(ViewElement* template_,
                             std::function<void(ViewElement*)> recoveryAction);

    // The shared pool of a template, made on first use.
    static std::shared_ptr<ViewElementRequestedPool> GetPool(ViewElement* template_);
    static void ClearPoolCache();

    // A row placed at zero with scale one under `root` and shown at once.
    ViewElement* Request(engine::Transform* root);
    template <class T>
    T* Request(engine::Transform* root) {
        engine::Component* row = AsComponent(Request(root));
        return row ? row->GetComponent<T>() : nullptr;
    }
    // Sends one row back (its leave hands it to the runtime pool).
    void Recovery(ViewElement* ve, bool ignoreTransition = true);
    void RecoveryAll(bool ignoreTransition = true);
    void RecoveryQueuedItems();
    int GetCurrentInUseViewElementCount() const {
        return static_cast<int>(viewElementQueue.size());
    }
    static ViewElementRuntimePool* runtimePool();
    static engine::Component* AsComponent(ViewElement* element);

  private:
    std::deque<engine::Handle<ViewElement>> viewElementQueue;
    engine::Handle<ViewElement> template_;
    std::function<void(ViewElement*)> recoveryAction;
};

}  // namespace ViewSystem
