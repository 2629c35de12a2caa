/*
 * Implements the default factories the accessor caches fall back on. Each Create wraps the given
 * registry record in a new object and remembers nothing, so returning one shared object per key is
 * the caches' job.
 */
#include "utility/reflection/FieldAccessor.h"
#include "utility/reflection/MethodInvoker.h"
#include "utility/reflection/PropertyAccessor.h"
#include "utility/reflection/cache/FieldAccessorFactory.h"
#include "utility/reflection/cache/MethodInvokerFactory.h"
#include "utility/reflection/cache/PropertyAccessorFactory.h"

namespace QuillbeamGames {

AccessorPtr PropertyAccessorFactory::Create(const MemberKey& key) { return std::make_shared<PropertyAccessor>(key); }

AccessorPtr FieldAccessorFactory::Create(const MemberKey& key) { return std::make_shared<FieldAccessor>(key); }

InvokerPtr MethodInvokerFactory::Create(const MethodKey& key) { return std::make_shared<MethodInvoker>(key); }

}  // namespace QuillbeamGames
