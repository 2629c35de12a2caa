#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Dunmere::Kestrel {

// A fixed set of worker threads that run queued work items in queue order, each to its end.
// Queue may be called from any thread. Shutdown (also run by the destructor) lets every queued
// item run, then joins the workers; queuing after it throws std::logic_error. An error that
// escapes a work item is logged and the worker goes on.
class ThreadPool {
  public:
    using WorkItem = std::function<void()>;

    explicit ThreadPool(std::size_t threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Queue(WorkItem work);
    void Shutdown();
    std::size_t ThreadCount() const { return m_threads.size(); }

    // The pool behind the pool-threaded monads, made on first use with up to four threads.
    static std::shared_ptr<ThreadPool> Shared();
    // For tests: shuts the shared pool down (its queued work runs to its end) and lets the next
    // Shared() make a new one.
    static void ResetShared();

  private:
    void WorkerLoop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<WorkItem> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace Dunmere::Kestrel
