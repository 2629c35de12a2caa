#pragma once
#include <map>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/components/nobjectpool/nObjectPool.h"
#include "utility/singletons/SceneSingleton.h"

namespace QuillbeamGames {

// The registry of pools: finds or creates the pool of a template by its key. Every pool is a
// component on this singleton's object. Main thread only.
class ObjectPoolManager : public SceneSingleton<ObjectPoolManager> {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The pool of the object's key, created with `size` idle copies on first use. The key of a
    // stored template (or of a scene object that came from no pool) is its own instance id; the
    // key of a pooled copy is the one its pool gave it, which is the same number.
    static nObjectPool* GetObjectPool(PoolableObject* object, int size = DEFAULT_POOL_SIZE);

    static PoolableObject* GetObject(PoolableObject* template_, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent);
    // The taken copy's component T (nullptr when it has none).
    template <class T>
    static T* GetObject(PoolableObject* template_, const engine::Vector3& position,
                        const engine::Quaternion& rotation, engine::Transform* parent) {
        PoolableObject* taken = GetObject(template_, position, rotation, parent);
        return taken ? taken->GetComponent<T>() : nullptr;
    }
    // Placed at the template's own world position and rotation.
    template <class T>
    static T* GetObject(PoolableObject* template_, engine::Transform* parent) {
        if (!template_) return nullptr;
        return GetObject<T>(template_, template_->transform()->position(),
                            template_->transform()->rotation(), parent);
    }

    // Pools by key. Entries stay for the program's run; an entry whose pool was destroyed with
    // the manager's object is replaced by a new pool on the next request.
    static const std::map<int, engine::Handle<nObjectPool>>& PoolDict() { return Table(); }

    // Forgets every pool and the instance. Test fixtures call it.
    static void ResetForTests();

  private:
    static nObjectPool* CreateNewObjectPool(PoolableObject* template_, int size);
    static std::map<int, engine::Handle<nObjectPool>>& Table();
};

}  // namespace QuillbeamGames
