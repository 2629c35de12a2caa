#pragma once
#include "utility/reflection/cache/CacheTypes.h"

namespace QuillbeamGames {

// Builds a new MethodInvoker for a method.
class MethodInvokerFactory : public IInvokerFactory {
  public:
    InvokerPtr Create(const MethodKey& key) override;
};

}  // namespace QuillbeamGames
