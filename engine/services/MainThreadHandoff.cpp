#include "engine/services/MainThreadHandoff.h"

#include <deque>
#include <mutex>

#include "engine/Log.h"

namespace engine {

namespace {
// Never destroyed: a service's worker may still post while the process exits.
std::mutex& Lock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::deque<std::function<void()>>& Queue() {
    static auto* queue = new std::deque<std::function<void()>>;
    return *queue;
}
}  // namespace

void MainThreadHandoff::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(Lock());
    Queue().push_back(std::move(action));
}

size_t MainThreadHandoff::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Lock());
        batch.swap(Queue());
    }
    // Run outside the lock: an action may post more, and workers must not wait on the drain.
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    return batch.size();
}

size_t MainThreadHandoff::PendingCount() {
    std::lock_guard lock(Lock());
    return Queue().size();
}

void MainThreadHandoff::Reset() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(Lock());
    dropped.swap(Queue());
}

}  // namespace engine
