/*
 * Returns a separate MethodInvoker on every call, so two calls never share one.
 */
#include "utility/reflection/cache/MethodInvokerFactory.h"

#include "utility/reflection/MethodInvoker.h"

namespace QuillbeamGames {

InvokerPtr MethodInvokerFactory::Create(const MethodKey& key) {
    return std::make_shared<MethodInvoker>(key);
}

}  // namespace QuillbeamGames
