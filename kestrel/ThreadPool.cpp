/*
 * Passes work from callers to a fixed set of threads through one queue guarded by m_mutex, with
 * m_wake announcing new items and the stop. The process-wide pool has a mutex of its own, is made
 * on demand and can be swapped out.
 */
#include "kestrel/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"

namespace Dunmere::Kestrel {

namespace {

constexpr std::size_t kMaxSharedThreads = 4;

std::mutex g_sharedMutex;
std::shared_ptr<ThreadPool> g_shared;

}  // namespace

ThreadPool::ThreadPool(std::size_t threadCount) {
    // With no worker, queued items would wait for ever.
    threadCount = std::max<std::size_t>(1, threadCount);
    m_threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) m_threads.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    Shutdown();
}

void ThreadPool::Queue(WorkItem work) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) throw std::logic_error("The thread pool is shut down");
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
}

void ThreadPool::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        // A thread cannot join itself, so a worker that calls Shutdown skips its own entry;
        // threads joined earlier are no longer joinable.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        WorkItem work;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) return;  // stopping, and nothing is left to run
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // The lock is released here, so an item may itself call Queue and other workers can take
        // items meanwhile.
        try {
            if (work) work();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

std::shared_ptr<ThreadPool> ThreadPool::Shared() {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    if (!g_shared) {
        // hardware_concurrency may return 0 when the count is unknown, which gives one thread; 16
        // gives four.
        const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
        g_shared = std::make_shared<ThreadPool>(
            std::min(kMaxSharedThreads, static_cast<std::size_t>(hardware)));
    }
    return g_shared;
}

void ThreadPool::ResetShared() {
    // Shutdown waits outside the lock, so an item still running can call Shared() without a
    // deadlock.
    std::shared_ptr<ThreadPool> old;
    {
        std::lock_guard<std::mutex> lock(g_sharedMutex);
        old.swap(g_shared);
    }
    if (old) old->Shutdown();
}

}  // namespace Dunmere::Kestrel
