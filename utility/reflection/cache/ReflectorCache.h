#pragma once
#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "utility/reflection/cache/IReflactorCache.h"

namespace QuillbeamGames {

// A cache that makes at most one value per key and never drops one. Keys are compared as they
// are (member descriptions by their address, i.e. by identity). Hits share the read lock; a miss
// takes the write lock, looks again and creates the value while holding it, so two threads that
// miss the same key at once get the same value. A Create that throws stores nothing and the
// error reaches the caller; the next Get tries again.
template <class TKey, class TValue>
class ReflectorCache : public IReflactorCache<TKey, TValue> {
  public:
    TValue Get(const TKey& key) override {
        {
            std::shared_lock read(m_rwLock);
            if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        }
        std::unique_lock write(m_rwLock);
        if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        TValue value = Create(key);
        m_cache.emplace(key, value);
        return value;
    }

    // How many keys hold a value.
    std::size_t Count() const {
        std::shared_lock read(m_rwLock);
        return m_cache.size();
    }

  protected:
    // Called with the write lock held.
    virtual TValue Create(const TKey& key) = 0;

  private:
    std::unordered_map<TKey, TValue> m_cache;
    mutable std::shared_mutex m_rwLock;
};

}  // namespace QuillbeamGames
