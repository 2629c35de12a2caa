/*
 * Makes the invoker for an uncached method key, using whichever factory is installed when the miss
 * happens, not when the cache was built.
 */
#include "utility/reflection/cache/MethodInvokerCache.h"

#include "utility/reflection/cache/CacheFactories.h"
#include "utility/reflection/detail/RequireFactory.h"

namespace QuillbeamGames {

InvokerPtr MethodInvokerCache::Create(const MethodKey& key) {
    return detail::RequireFactory(CacheFactories::MethodInvokerFactory(), "method invoker")
        .Create(key);
}

}  // namespace QuillbeamGames
