/*
 * Runs posted tasks on one thread, first in, first out. Post adds to the deque under the lock and
 * Loop takes from it. A single condition variable carries news of new work, finished work and
 * stopping, so each wait tests its own condition again after waking.
 */
#include "engine/services/ServiceWorker.h"

#include "engine/Log.h"

namespace engine {

ServiceWorker::ServiceWorker() : m_thread([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ServiceWorker::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_changed.notify_all();
}

void ServiceWorker::WaitIdle() {
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_tasks.empty() && !m_running; });
}

void ServiceWorker::Loop() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        if (m_tasks.empty()) return;  // stopping, and everything ran
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_running = true;
        lock.unlock();
        try {
            task();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        // The task's captures are destroyed here, outside the lock and while m_running still
        // holds, so WaitIdle cannot return before they are gone.
        task = nullptr;
        lock.lock();
        m_running = false;
        m_changed.notify_all();
    }
}

}  // namespace engine
