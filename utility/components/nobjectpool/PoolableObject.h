#pragma once
#include "utility/components/nobjectpool/TransformCacheBase.h"

namespace engine {
class TypeRegistry;
}

namespace QuillbeamGames {

void RegisterPoolTypes(engine::TypeRegistry& registry);

// Base of every pooled scene object. It knows the key of the pool that made it (0 when it came
// from no pool) and gives itself back with RecoverSelf.
class PoolableObject : public TransformCacheBase {
  public:
    // Back to the pool of its key, at once.
    virtual void RecoverSelf();
    // Back to its pool after `delay` seconds of game time; the wait runs on the pool, so it goes on
    // when this object is deactivated, and nothing cancels it.
    virtual void RecoverSelf(float delay);
    // Given back: deactivates the object by default.
    virtual void OnRecovery();
    // Taken from the pool: activates the object by default.
    virtual void OnReUse();

    void SetPoolKey(int key) { m_poolKey = key; }
    int poolKey() const { return m_poolKey; }

  private:
    friend void RegisterPoolTypes(engine::TypeRegistry& registry);
    int m_poolKey = 0;  // registered as the field "poolKey", so copies keep it
};

}  // namespace QuillbeamGames
