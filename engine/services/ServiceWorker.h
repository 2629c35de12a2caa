#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The thread an offline service answers on, where a platform SDK would answer on its own:
// tasks run one after another, in the order posted. The destructor runs what is queued and
// joins the thread. Post and WaitIdle may be called from any thread but the worker's own.
class ServiceWorker {
  public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(std::function<void()> task);
    // Blocks until every task posted so far has run (tests; shutdown).
    void WaitIdle();
    // True on the worker's thread.
    bool OnWorker() const { return std::this_thread::get_id() == m_thread.get_id(); }

  private:
    void Loop();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;  // a task is being run
    bool m_stopping = false;
    std::thread m_thread;  // last: started once the rest stands
};

}  // namespace engine
