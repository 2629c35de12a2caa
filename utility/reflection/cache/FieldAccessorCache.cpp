/*
 * Makes the value for a field key that is not cached yet; with no factory installed it throws and
 * nothing is stored.
 */
#include "utility/reflection/cache/FieldAccessorCache.h"

#include "utility/reflection/cache/CacheFactories.h"
#include "utility/reflection/detail/RequireFactory.h"

namespace QuillbeamGames {

AccessorPtr FieldAccessorCache::Create(const MemberKey& key) {
    return detail::RequireFactory(CacheFactories::FieldAccessorFactory(), "field accessor")
        .Create(key);
}

}  // namespace QuillbeamGames
