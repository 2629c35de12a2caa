#pragma once
#include <exception>
#include <functional>
#include <memory>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/IMonad.h"
#include "kestrel/ThreadPool.h"
#include "kestrel/detail/SharedSelf.h"
#include "kestrel/detail/WorkerOutcome.h"

namespace Dunmere::Kestrel {

// Runs a function as one work item on the shared ThreadPool per run, while its block waits step
// by step on the Tasklet's thread; the block ends in the first step that sees the item's end and
// then takes its result, or its error (Result then keeps its value). Disposing the block does not
// stop the item: it runs to its end and keeps its outcome in its own run's record, which is no
// longer read, so it never races with the monad's readers or a later run. The function runs on
// a pool thread and must synchronise any state it shares.
template <class T>
class PoolThreadedMonad : public engine::Object, public IMonad<T> {
  public:
    explicit PoolThreadedMonad(std::function<T()> func) : _func(std::move(func)) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    static engine::Block Run(std::shared_ptr<PoolThreadedMonad> self) {
        auto outcome = std::make_shared<detail::WorkerOutcome<T>>();
        ThreadPool::Shared()->Queue(
            [self, outcome, func = self->_func]() mutable { detail::RunWorker(*outcome, func); });
        while (!outcome->Ended()) co_yield nullptr;
        if (outcome->error) {
            self->m_error = outcome->error;
        } else {
            self->m_result = std::move(outcome->result);
        }
    }

    T m_result{};
    std::exception_ptr m_error;
    std::function<T()> _func;
};

}  // namespace Dunmere::Kestrel
