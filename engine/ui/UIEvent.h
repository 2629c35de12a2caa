#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast UI event: listeners run in the order they were added. A listener added or removed
// while the event runs takes effect from the next invocation.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        m_listeners.emplace_back(++m_nextId, std::move(listener));
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(m_listeners.size()); }
    void Invoke(Args... args) const {
        auto snapshot = m_listeners;
        for (auto& [id, listener] : snapshot) {
            if (listener) listener(args...);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

}  // namespace engine
