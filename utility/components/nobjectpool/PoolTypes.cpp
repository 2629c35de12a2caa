/*
 * Describes the pool components to the engine's type registry: their names, base classes and the
 * fields that copying carries over. Bases declared here are registered before the classes that
 * name them. Runtime state such as the idle queues and in-use lists is not registered.
 */
#include <string>

#include "engine/TypeRegistry.h"
#include "utility/components/nobjectpool/ObjectPool.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/components/nobjectpool/TransformCacheBase.h"
#include "utility/components/nobjectpool/nObjectPool.h"

namespace QuillbeamGames {

// The pool types. A pooled component type of the game registers itself with its fields (and
// Base<PoolableObject>()) so that Engine::Instantiate can copy it.
void RegisterPoolTypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.";
    registry.Class<TransformCacheBase>(ns + "TransformCacheBase").Base<engine::Behaviour>();
    // The field is private, so taking its address relies on PoolableObject naming this function as
    // a friend.
    registry.Class<PoolableObject>(ns + "PoolableObject")
        .Base<TransformCacheBase>()
        .Field("poolKey", &PoolableObject::m_poolKey);
    // The pool's own key is not among the fields; Init derives it from the template.
    registry.Class<nObjectPool>(ns + "nObjectPool")
        .Base<engine::Behaviour>()
        .Field("poolRoot", &nObjectPool::poolRoot)
        .Field("poolableObject", &nObjectPool::poolableObject)
        .Field("initailSize", &nObjectPool::initailSize)
        .Field("autoInit", &nObjectPool::autoInit)
        .Field("stayTransform", &nObjectPool::stayTransform);
    // No fields are needed, as the table of pools is static and belongs to no instance.
    registry.Class<ObjectPoolManager>(ns + "ObjectPoolManager").Base<engine::Behaviour>();
    registry.Class<ObjectPool>(ns + "ObjectPool")
        .Base<engine::Behaviour>()
        .Field("poolRoot", &ObjectPool::poolRoot)
        .Field("templateObject", &ObjectPool::templateObject)
        .Field("initailSize", &ObjectPool::initailSize)
        .Field("autoInit", &ObjectPool::autoInit)
        .Field("stayTransform", &ObjectPool::stayTransform);
}

}  // namespace QuillbeamGames
