#pragma once
#include <memory>

#include "engine/TypeRegistry.h"
#include "utility/reflection/IAccessor.h"
#include "utility/reflection/IMethodInvoker.h"
#include "utility/reflection/cache/ICacheFactory.h"
#include "utility/reflection/cache/IReflactorCache.h"

namespace QuillbeamGames {

// Keys and values of the accessor caches: fields and properties are keyed by their registry
// record, methods by theirs.
using MemberKey = const engine::MemberInfo*;
using MethodKey = const engine::MethodInfo*;
using AccessorPtr = std::shared_ptr<IAccessor>;
using InvokerPtr = std::shared_ptr<IMethodInvoker>;

using IAccessorFactory = ICacheFactory<MemberKey, AccessorPtr>;
using IInvokerFactory = ICacheFactory<MethodKey, InvokerPtr>;
using IAccessorCache = IReflactorCache<MemberKey, AccessorPtr>;
using IInvokerCache = IReflactorCache<MethodKey, InvokerPtr>;

}  // namespace QuillbeamGames
