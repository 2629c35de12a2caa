#pragma once

namespace QuillbeamGames {

// Makes the value a cache keeps for a key it does not hold yet.
template <class TKey, class TValue>
class ICacheFactory {
  public:
    virtual ~ICacheFactory() = default;
    virtual TValue Create(const TKey& key) = 0;
};

}  // namespace QuillbeamGames
