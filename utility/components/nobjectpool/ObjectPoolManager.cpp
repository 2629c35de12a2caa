/*
 * Maps template keys to pools and creates a pool on the first request for its key. GetObject finds
 * the pool through GetObjectPool and lets it hand out a copy; a copy going back uses the same
 * lookup with the key its pool gave it. The table is static and can outlive the manager's scene
 * object, so it holds handles that are checked on each lookup.
 */
#include "utility/components/nobjectpool/ObjectPoolManager.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace QuillbeamGames {

std::map<int, engine::Handle<nObjectPool>>& ObjectPoolManager::Table() {
    static std::map<int, engine::Handle<nObjectPool>> table;
    return table;
}

nObjectPool* ObjectPoolManager::GetObjectPool(PoolableObject* object, int size) {
    if (!engine::IsAlive(object) || !object->gameObject()) {
        engine::Log::Error("[PoolManager] no pool for a missing object");
        return nullptr;
    }
    int key = object->poolKey();
    const engine::GameObject* go = object->gameObject();
    // A stored template is found by its own id; so is a scene object that came from no pool,
    // which then serves as its own template.
    if (go->IsTemplate() || !go->scene() || key == 0) key = object->GetInstanceID();
    auto& table = Table();
    if (auto it = table.find(key); it != table.end()) {
        if (auto* pool = it->second.Get()) return pool;
        table.erase(it);  // its manager's object was destroyed
    }
    return CreateNewObjectPool(object, size);
}

nObjectPool* ObjectPoolManager::CreateNewObjectPool(PoolableObject* template_, int size) {
    auto* pool = Instance()->gameObject()->AddComponent<nObjectPool>();
    // Init must run before the table is touched, because it sets the pool's key from the
    // template's instance id.
    pool->Init(template_, size);
    engine::Log::Info("[PoolManager][CreateNewPool] 創建新池: " + std::to_string(pool->poolKey()));
    auto& table = Table();
    if (auto it = table.find(pool->poolKey()); it != table.end() && it->second.Get()) {
        throw std::logic_error("ObjectPoolManager: a pool with the key " +
                               std::to_string(pool->poolKey()) + " is already registered");
    }
    table[pool->poolKey()] = engine::Handle<nObjectPool>(pool);
    return pool;
}

PoolableObject* ObjectPoolManager::GetObject(PoolableObject* template_,
                                             const engine::Vector3& position,
                                             const engine::Quaternion& rotation,
                                             engine::Transform* parent) {
    // The size counts only when the pool is created: a first request makes three idle copies and
    // takes one, leaving two.
    nObjectPool* pool = GetObjectPool(template_, DEFAULT_POOL_SIZE);
    return pool ? pool->ReUse(position, rotation, parent) : nullptr;
}

void ObjectPoolManager::ResetForTests() {
    Table().clear();
    ResetInstance();
}

}  // namespace QuillbeamGames
