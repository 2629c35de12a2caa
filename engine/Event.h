#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list: listeners are called in the order they were added. Adding or
// removing a listener from inside a call takes effect from the next call. An exception thrown
// by a listener reaches the caller of Invoke and the later listeners are not called.
// Not locked: use from one thread (the main thread in the game).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // Returns a token that Remove takes; an empty handler is ignored (token 0).
    Token Add(Handler handler) {
        if (!handler) return 0;
        Token token = ++m_nextToken;
        m_handlers.emplace_back(token, std::move(handler));
        return token;
    }
    Token operator+=(Handler handler) { return Add(std::move(handler)); }
    bool Remove(Token token) {
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                               [&](auto& h) { return h.first == token; });
        if (it == m_handlers.end()) return false;
        m_handlers.erase(it);
        return true;
    }

    void Invoke(Args... args) const {
        auto handlers = m_handlers;  // listeners may add or remove while we call
        for (auto& h : handlers) h.second(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool HasListeners() const { return !m_handlers.empty(); }
    size_t Count() const { return m_handlers.size(); }
    void Clear() { m_handlers.clear(); }

  private:
    std::vector<std::pair<Token, Handler>> m_handlers;
    Token m_nextToken = 0;
};

}  // namespace engine
