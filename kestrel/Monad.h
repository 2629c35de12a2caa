#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "kestrel/BindMonad.h"
#include "kestrel/BlockMonad.h"
#include "kestrel/CatchMonad.h"
#include "kestrel/ConcurrentMonad.h"
#include "kestrel/FirstConcurrentMonad.h"
#include "kestrel/FuncMonad.h"
#include "kestrel/IMonad.h"
#include "kestrel/Loop.h"
#include "kestrel/LoopMonad.h"
#include "kestrel/None.h"
#include "kestrel/SimpleMonad.h"
#include "kestrel/WaitAllConcurrentMonad.h"
#include "kestrel/WaitMonad.h"

namespace Dunmere::Kestrel {

namespace detail {

// The value type of a monad handle: std::shared_ptr<M> where M derives IMonad<T> gives T.
template <class M>
using MonadValue = typename M::ValueType;

// The value type of the monad that a function returns.
template <class F, class... Args>
using ReturnedMonadValue = MonadValue<typename std::invoke_result_t<F, Args...>::element_type>;

}  // namespace detail

// Factories of the library's monads. Nothing they make runs before its Do() block does.
class Monad {
  public:
    Monad() = delete;

    // The one shared monad that has succeeded with None.
    static const std::shared_ptr<SimpleMonad<None>>& NoneMonad() {
        static const std::shared_ptr<SimpleMonad<None>> kNoneMonad =
            std::make_shared<SimpleMonad<None>>(None{});
        return kNoneMonad;
    }

    template <class T>
    static std::shared_ptr<IMonad<T>> With(T value) {
        return std::make_shared<SimpleMonad<T>>(std::move(value));
    }
    template <class T>
    static std::shared_ptr<IMonad<T>> WithError(std::exception_ptr error) {
        return std::make_shared<SimpleMonad<T>>(std::move(error));
    }
    // The value only fixes T; it is not stored.
    template <class T>
    static std::shared_ptr<IMonad<T>> WithError(std::exception_ptr error, const T&) {
        return std::make_shared<SimpleMonad<T>>(std::move(error));
    }
    template <class F, class T = std::invoke_result_t<F>>
    static std::shared_ptr<IMonad<T>> WithFunc(F func) {
        return std::make_shared<FuncMonad<T>>(std::function<T()>(std::move(func)));
    }

    // A monad whose block is made by doImpl, which reports through the IReturn it is given.
    template <class T>
    static std::shared_ptr<IMonad<T>> Wrap(typename BlockMonad<T>::DoImpl doImpl) {
        return std::make_shared<BlockMonad<T>>(std::move(doImpl));
    }

    // Then(m, binder): runs the monad that binder makes from m's result; its outcome is the
    // result's. Then(m, action): calls action with m's result; an error it throws becomes Error.
    template <class M, class F>
    static auto Then(std::shared_ptr<M> m, F f) {
        using T = detail::MonadValue<M>;
        if constexpr (std::is_void_v<std::invoke_result_t<F, const T&>>) {
            std::function<void(const T&)> action(std::move(f));
            typename BindMonad<T, None, None>::Selector selector = [action](const T& first,
                                                                            const None& none) {
                action(first);
                return none;
            };
            return std::shared_ptr<IMonad<None>>(std::make_shared<BindMonad<T, None, None>>(
                std::move(m), NoneBinder<T>(), std::move(selector)));
        } else {
            using U = detail::ReturnedMonadValue<F, const T&>;
            return std::shared_ptr<IMonad<U>>(std::make_shared<BindMonad<T, U, U>>(
                std::move(m), typename BindMonad<T, U, U>::Binder(std::move(f)),
                SecondSelector<T, U>()));
        }
    }

    // Map(m, f): f of m's result; an error f throws becomes Error, and a failed m is not mapped.
    template <class M, class F>
    static auto Map(std::shared_ptr<M> m, F f) {
        using T = detail::MonadValue<M>;
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        std::function<U(const T&)> func(std::move(f));
        typename BindMonad<T, None, U>::Selector selector = [func](const T& first, const None&) {
            return func(first);
        };
        return std::shared_ptr<IMonad<U>>(std::make_shared<BindMonad<T, None, U>>(
            std::move(m), NoneBinder<T>(), std::move(selector)));
    }

    // Catch(m, handler): when m fails, the outcome of the monad that handler makes from the error.
    template <class M, class F>
    static auto Catch(std::shared_ptr<M> m, F handler) {
        using T = detail::MonadValue<M>;
        return std::shared_ptr<IMonad<T>>(std::make_shared<CatchMonad<T>>(
            std::move(m), typename CatchMonad<T>::Handler(std::move(handler))));
    }

    // Loop(reducer, initial): runs reducer's monads until their Loop value says break.
    template <class F, class T>
    static std::shared_ptr<IMonad<T>> Loop(F reducer, T initialState) {
        return std::make_shared<LoopMonad<T>>(typename LoopMonad<T>::Reducer(std::move(reducer)),
                                              std::move(initialState));
    }

    // Wait(reducer, initial): one reducer call per step until its Loop value says break.
    template <class F, class T>
    static std::shared_ptr<IMonad<T>> Wait(F reducer, T initialState) {
        return std::make_shared<WaitMonad<T>>(typename WaitMonad<T>::Reducer(std::move(reducer)),
                                              std::move(initialState));
    }
    // Wait(predicate): waits, step by step, while predicate returns true.
    static std::shared_ptr<IMonad<None>> Wait(std::function<bool()> predicate) {
        WaitMonad<None>::Reducer reducer = [predicate = std::move(predicate)](const None& state) {
            return predicate() ? Loop_::Continue(state) : Loop_::Break(state);
        };
        return std::make_shared<WaitMonad<None>>(std::move(reducer), None{});
    }

    // All-of: every member's result, in member order; fails in the step of the first failure.
    template <class T>
    static std::shared_ptr<IMonad<std::vector<T>>> WhenAll(
        std::vector<std::shared_ptr<IMonad<T>>> members) {
        return std::make_shared<ConcurrentMonad<T>>(std::move(members));
    }
    template <class M1, class M2>
    static auto WhenAll(std::shared_ptr<M1> m1, std::shared_ptr<M2> m2) {
        using Group = ConcurrentMonad<detail::MonadValue<M1>, detail::MonadValue<M2>>;
        return std::shared_ptr<IMonad<typename Group::ValueType>>(
            std::make_shared<Group>(std::move(m1), std::move(m2)));
    }
    template <class M1, class M2, class M3>
    static auto WhenAll(std::shared_ptr<M1> m1, std::shared_ptr<M2> m2, std::shared_ptr<M3> m3) {
        using Group =
            ConcurrentMonad<detail::MonadValue<M1>, detail::MonadValue<M2>, detail::MonadValue<M3>>;
        return std::shared_ptr<IMonad<typename Group::ValueType>>(
            std::make_shared<Group>(std::move(m1), std::move(m2), std::move(m3)));
    }

    // First-of counting only members that succeed; fails when every member has failed.
    template <class T>
    static std::shared_ptr<IMonad<T>> WhenAnyCompleted(
        std::vector<std::shared_ptr<IMonad<T>>> members) {
        return std::make_shared<FirstConcurrentMonad<T>>(std::move(members), true);
    }
    // First-of counting every member that ends, with its success or failure.
    template <class T>
    static std::shared_ptr<IMonad<T>> WhenAnyCompletedOrFaulted(
        std::vector<std::shared_ptr<IMonad<T>>> members) {
        return std::make_shared<FirstConcurrentMonad<T>>(std::move(members), false);
    }

    // Wait-for-all: every member's outcome once all have ended; never fails itself.
    template <class T>
    static std::shared_ptr<IMonad<std::vector<CompletionStatus<T>>>> WaitAll(
        std::vector<std::shared_ptr<IMonad<T>>> members) {
        return std::make_shared<WaitAllConcurrentMonad<T>>(std::move(members));
    }
    template <class M1, class M2>
    static auto WaitAll(std::shared_ptr<M1> m1, std::shared_ptr<M2> m2) {
        using Group = WaitAllConcurrentMonad<detail::MonadValue<M1>, detail::MonadValue<M2>>;
        return std::shared_ptr<IMonad<typename Group::ValueType>>(
            std::make_shared<Group>(std::move(m1), std::move(m2)));
    }
    template <class M1, class M2, class M3>
    static auto WaitAll(std::shared_ptr<M1> m1, std::shared_ptr<M2> m2, std::shared_ptr<M3> m3) {
        using Group = WaitAllConcurrentMonad<detail::MonadValue<M1>, detail::MonadValue<M2>,
                                             detail::MonadValue<M3>>;
        return std::shared_ptr<IMonad<typename Group::ValueType>>(
            std::make_shared<Group>(std::move(m1), std::move(m2), std::move(m3)));
    }

  private:
    // The fixed functions, made once per type combination and shared by every monad made.
    template <class T>
    static const typename BindMonad<T, None, None>::Binder& NoneBinder() {
        static const typename BindMonad<T, None, None>::Binder kBinder = [](const T&) {
            return std::shared_ptr<IMonad<None>>(NoneMonad());
        };
        return kBinder;
    }
    template <class T, class U>
    static const typename BindMonad<T, U, U>::Selector& SecondSelector() {
        static const typename BindMonad<T, U, U>::Selector kSelector =
            [](const T&, const U& second) { return second; };
        return kSelector;
    }
};

}  // namespace Dunmere::Kestrel
