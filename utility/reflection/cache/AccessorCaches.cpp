/*
 * Fills misses in the three accessor caches: each Create asks CacheFactories for the factory
 * installed at that moment and passes the key on to it.
 */
#include <stdexcept>

#include "utility/reflection/cache/CacheFactories.h"
#include "utility/reflection/cache/FieldAccessorCache.h"
#include "utility/reflection/cache/MethodInvokerCache.h"
#include "utility/reflection/cache/PropertyAccessorCache.h"

namespace QuillbeamGames {

namespace {

template <class F>
F& Require(const std::shared_ptr<F>& factory, const char* what) {
    // A null factory becomes a logic_error that names the kind, such as "no field accessor factory
    // installed", where dereferencing it would be undefined.
    if (!factory) throw std::logic_error(std::string("no ") + what + " factory installed");
    return *factory;
}

}  // namespace

AccessorPtr FieldAccessorCache::Create(const MemberKey& key) {
    return Require(CacheFactories::FieldAccessorFactory(), "field accessor").Create(key);
}

AccessorPtr PropertyAccessorCache::Create(const MemberKey& key) {
    return Require(CacheFactories::PropertyAccessorFactory(), "property accessor").Create(key);
}

InvokerPtr MethodInvokerCache::Create(const MethodKey& key) {
    return Require(CacheFactories::MethodInvokerFactory(), "method invoker").Create(key);
}

}  // namespace QuillbeamGames
