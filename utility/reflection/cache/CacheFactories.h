#pragma once
#include <memory>

#include "utility/reflection/cache/CacheTypes.h"

namespace QuillbeamGames {

// The factories the accessor caches ask on a miss; each starts as a new default factory of its
// kind. Plain process-wide references without a lock: replace them before other threads use
// the caches. A replaced factory only affects keys not cached yet.
class CacheFactories {
  public:
    static const std::shared_ptr<IInvokerFactory>& MethodInvokerFactory();
    static void SetMethodInvokerFactory(std::shared_ptr<IInvokerFactory> factory);
    static const std::shared_ptr<IAccessorFactory>& PropertyAccessorFactory();
    static void SetPropertyAccessorFactory(std::shared_ptr<IAccessorFactory> factory);
    static const std::shared_ptr<IAccessorFactory>& FieldAccessorFactory();
    static void SetFieldAccessorFactory(std::shared_ptr<IAccessorFactory> factory);

    // Puts new default factories back. Test fixtures call it.
    static void Reset();
};

}  // namespace QuillbeamGames
