/*
 * Makes the accessor for an uncached property key. The cache's write lock is held, so the factory
 * must not call back into this cache.
 */
#include "utility/reflection/cache/PropertyAccessorCache.h"

#include "utility/reflection/cache/CacheFactories.h"
#include "utility/reflection/detail/RequireFactory.h"

namespace QuillbeamGames {

AccessorPtr PropertyAccessorCache::Create(const MemberKey& key) {
    return detail::RequireFactory(CacheFactories::PropertyAccessorFactory(), "property accessor")
        .Create(key);
}

}  // namespace QuillbeamGames
