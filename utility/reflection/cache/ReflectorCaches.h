#pragma once
#include <memory>

#include "utility/reflection/cache/CacheTypes.h"

namespace QuillbeamGames {

// The three process-wide accessor caches, each starting as a new cache of its kind. Plain
// references without a lock: replace them before other threads use them (a reference returned
// by a getter reads the installed cache until it is replaced).
//
// Entries are keyed by the registry's member records, which live as long as the registry keeps
// them: after TypeRegistry::Reset the caches must be reset too (test fixtures call both).
class ReflectorCaches {
  public:
    static const std::shared_ptr<IInvokerCache>& MethodInvokerCache();
    static void SetMethodInvokerCache(std::shared_ptr<IInvokerCache> cache);
    static const std::shared_ptr<IAccessorCache>& PropertyAccessorCache();
    static void SetPropertyAccessorCache(std::shared_ptr<IAccessorCache> cache);
    static const std::shared_ptr<IAccessorCache>& FieldAccessorCache();
    static void SetFieldAccessorCache(std::shared_ptr<IAccessorCache> cache);

    // Puts new empty caches back. Test fixtures call it.
    static void Reset();
};

}  // namespace QuillbeamGames
