#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ViewSystem {

// A multicast event whose listener list may be changed from any thread: every add and remove
// builds a new list and swaps it in with a compare-and-exchange loop. Raising takes the list
// in force at that moment, so a listener added while the event runs is called from the next
// raise on. Listeners run in the order they were added.
template <class... Args>
class PageEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = m_nextId.fetch_add(1) + 1;
        Update([&](List& list) { list.emplace_back(id, listener); });
        return id;
    }
    void RemoveListener(int id) {
        Update([id](List& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); });
    }
    void RemoveAllListeners() { m_listeners.store(std::make_shared<const List>()); }
    int GetListenerCount() const { return static_cast<int>(m_listeners.load()->size()); }
    // Does nothing without listeners.
    void Invoke(Args... args) const {
        auto snapshot = m_listeners.load();
        for (auto& [id, listener] : *snapshot) {
            if (listener) listener(args...);
        }
    }

private:
    using List = std::vector<std::pair<int, Listener>>;

    template <class F>
    void Update(F change) {
        auto current = m_listeners.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_listeners.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_listeners{std::make_shared<const List>()};
    std::atomic<int> m_nextId{0};
};

}  // namespace ViewSystem
