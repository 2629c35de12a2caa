/*
 * Moves work from any thread onto the main thread. Both Enqueue forms end as a queued start of a
 * routine, and Update pops these in order and starts them. The queue and its lock are shared by
 * all dispatchers.
 */
#include "utility/singletons/MainThreadDispatcher.h"

#include "engine/Handle.h"
#include "engine/services/MainThreadHandoff.h"

namespace QuillbeamGames {

std::deque<MainThreadDispatcher::QueuedAction>& MainThreadDispatcher::Queue() {
    static std::deque<QueuedAction> queue;
    return queue;
}

std::recursive_mutex& MainThreadDispatcher::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

engine::Block MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    // The action runs inside the routine, so nothing happens at the time of the Enqueue call.
    action();
    co_yield nullptr;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    Enqueue(ActionWrapper(std::move(action)));
}

void MainThreadDispatcher::Enqueue(engine::Block routine) {
    if (!routine) return;
    // A handle, because this dispatcher may be destroyed before the drain and a raw pointer would
    // then dangle.
    engine::Handle<MainThreadDispatcher> self(this);
    std::lock_guard lock(QueueLock());
    // The drain passes the dispatcher that runs it, used only if this one is gone by then.
    Queue().push_back([self, routine](MainThreadDispatcher* drainer) mutable {
        MainThreadDispatcher* host = self.Get();
        (host ? host : drainer)->StartCoroutine(routine);
    });
}

void MainThreadDispatcher::Update() {
    {
        // The inner block releases the lock before RunPending, so the handoff's work does not hold
        // up threads that enqueue.
        std::lock_guard lock(QueueLock());
        auto& queue = Queue();
        while (!queue.empty()) {
            // Taken out before it runs: work it enqueues goes to the back, and the loop picks that
            // up in the same drain.
            auto action = std::move(queue.front());
            queue.pop_front();
            action(this);
        }
    }
    // The outside services' answers, left by their worker threads.
    engine::MainThreadHandoff::RunPending();
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(QueueLock());
    return Queue().size();
}

void MainThreadDispatcher::ResetForTests() {
    {
        std::lock_guard lock(QueueLock());
        Queue().clear();
    }
    engine::MainThreadHandoff::Reset();
    ResetInstance();
}

}  // namespace QuillbeamGames
