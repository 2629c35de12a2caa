#pragma once
#include "utility/reflection/cache/CacheTypes.h"
#include "utility/reflection/cache/ReflectorCache.h"

namespace QuillbeamGames {

// The process-wide cache of PropertyAccessors; a miss asks
// CacheFactories::PropertyAccessorFactory().
class PropertyAccessorCache : public ReflectorCache<MemberKey, AccessorPtr> {
  protected:
    AccessorPtr Create(const MemberKey& key) override;
};

}  // namespace QuillbeamGames
