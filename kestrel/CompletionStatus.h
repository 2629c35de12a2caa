#pragma once
#include <exception>
#include <memory>

#include "kestrel/IMonad.h"

namespace Dunmere::Kestrel {

// The outcome of one monad as it was when it was recorded.
template <class T>
struct CompletionStatus {
    CompletionStatus(T result, std::exception_ptr error)
        : Result(std::move(result)), Error(std::move(error)) {}
    explicit CompletionStatus(const IMonad<T>& monad)
        : Result(monad.Result()), Error(monad.Error()) {}
    explicit CompletionStatus(const std::shared_ptr<IMonad<T>>& monad) : CompletionStatus(*monad) {}

    T Result;
    std::exception_ptr Error;
};

}  // namespace Dunmere::Kestrel
