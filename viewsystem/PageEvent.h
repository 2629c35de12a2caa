#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ViewSystem {

// A multicast event whose listener list may be changed from any thread. The list is immutable
// once published: every add and remove builds a new list under a short lock and publishes it.
// Raising takes the list in force at that moment (the lock is held only to copy one pointer) and
// calls the listeners without any lock, so a listener may add or remove listeners; one added
// while the event runs is called from the next raise on. Listeners run in the order they were
// added.
template <class... Args>
class PageEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = m_nextId.fetch_add(1) + 1;
        Update([&](List& list) { list.emplace_back(id, std::move(listener)); });
        return id;
    }
    void RemoveListener(int id) {
        Update([id](List& list) {
            std::erase_if(list, [id](const auto& e) { return e.first == id; });
        });
    }
    void RemoveAllListeners() { Publish(std::make_shared<const List>()); }
    int GetListenerCount() const { return static_cast<int>(Snapshot()->size()); }
    // Does nothing without listeners.
    void Invoke(Args... args) const {
        auto snapshot = Snapshot();
        for (auto& [id, listener] : *snapshot) {
            if (listener) listener(args...);
        }
    }

  private:
    using List = std::vector<std::pair<int, Listener>>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listeners;
    }
    void Publish(std::shared_ptr<const List> list) {
        std::shared_ptr<const List> old;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            old = std::exchange(m_listeners, std::move(list));
        }
        // The old list (and its listeners' captures) is released outside the lock.
    }
    template <class F>
    void Update(F change) {
        std::shared_ptr<const List> old;
        {
            // Writers are serialised by the lock, so no change is lost between the copy and the
            // publication.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto next = std::make_shared<List>(*m_listeners);
            change(*next);
            old = std::exchange(m_listeners, std::move(next));
        }
    }

    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_listeners = std::make_shared<const List>();
    std::atomic<int> m_nextId{0};
};

}  // namespace ViewSystem
