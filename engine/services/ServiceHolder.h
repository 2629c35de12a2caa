#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// The process's one instance of an outside service: the installed one (a platform layer's, a
// test's fake) or, until one is installed, the offline default that `makeDefault` builds on
// first use (so that a data folder set at start-up or by a test is the one it uses). Current()
// and Set() are for the main thread; the lock only keeps a worker's late Current() sound.
template <class Interface>
class ServiceHolder {
  public:
    using Factory = std::function<std::shared_ptr<Interface>()>;
    explicit ServiceHolder(Factory makeDefault) : m_makeDefault(std::move(makeDefault)) {}

    Interface& Current() { return *Shared(); }
    std::shared_ptr<Interface> Shared() {
        std::lock_guard lock(m_lock);
        if (!m_service) m_service = m_makeDefault();
        return m_service;
    }
    // nullptr goes back to the default, built again on next use.
    void Set(std::shared_ptr<Interface> service) {
        std::shared_ptr<Interface> old;
        {
            std::lock_guard lock(m_lock);
            old = std::exchange(m_service, std::move(service));
        }
        // The old service (and a worker it may join) goes outside the lock.
    }

  private:
    Factory m_makeDefault;
    std::mutex m_lock;
    std::shared_ptr<Interface> m_service;
};

}  // namespace engine
