#pragma once

namespace QuillbeamGames {

// A process-wide cache of values made once per key. Safe to use from any thread.
template <class TKey, class TValue>
class IReflactorCache {
  public:
    virtual ~IReflactorCache() = default;
    virtual TValue Get(const TKey& key) = 0;
};

}  // namespace QuillbeamGames
