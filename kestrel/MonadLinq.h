/*
 * Turns both query forms into monads of this library: a map goes to Monad::Map, a bind becomes a
 * BindMonad whose value types are deduced at compile time from the callables.
 */
#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "kestrel/Monad.h"

namespace Dunmere::Kestrel {

// Query-style composition: Select maps a result, SelectMany binds a second monad and combines
// both results.
class MonadLinq {
  public:
    MonadLinq() = delete;

    template <class M, class F>
    static auto Select(std::shared_ptr<M> m, F f) {
        return Monad::Map(std::move(m), std::move(f));
    }

    template <class M, class B, class S>
    static auto SelectMany(std::shared_ptr<M> m, B binder, S selector) {
        using T = detail::MonadValue<M>;
        using U = detail::ReturnedMonadValue<B, const T&>;
        using V = std::decay_t<std::invoke_result_t<S, const T&, const U&>>;
        // V is decayed, so a selector returning const int& gives an IMonad<int>.
        return std::shared_ptr<IMonad<V>>(std::make_shared<BindMonad<T, U, V>>(
            std::move(m), typename BindMonad<T, U, V>::Binder(std::move(binder)),
            typename BindMonad<T, U, V>::Selector(std::move(selector))));
    }
};

}  // namespace Dunmere::Kestrel
