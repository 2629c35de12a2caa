#pragma once
#include "utility/reflection/cache/CacheTypes.h"
#include "utility/reflection/cache/ReflectorCache.h"

namespace QuillbeamGames {

// The process-wide cache of MethodInvokers; a miss asks CacheFactories::MethodInvokerFactory().
class MethodInvokerCache : public ReflectorCache<MethodKey, InvokerPtr> {
  protected:
    InvokerPtr Create(const MethodKey& key) override;
};

}  // namespace QuillbeamGames
