#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

#include "engine/Block.h"
#include "engine/Object.h"
#include "kestrel/Defer.h"
#include "kestrel/IMonad.h"
#include "kestrel/detail/DeferScope.h"
#include "kestrel/detail/SharedSelf.h"
#include "kestrel/detail/WorkerOutcome.h"

namespace Dunmere::Kestrel {

// Runs a function on a thread of its own, one new thread per run, while its block waits step by
// step on the Tasklet's thread; the block ends in the first step that sees the worker's end
// (the step that starts it at the earliest) and then takes the worker's result, or its error
// (Result then keeps its value). Disposing the block while the worker runs asks it to stop
// through the std::stop_token it was given and returns at once; the worker is left to end on its
// own and what it stores then belongs to no run. A function that takes no stop token cannot see
// the request and runs to its end. The function runs on the worker thread and must synchronise
// any state it shares.
template <class T>
class ThreadedMonad : public engine::Object, public IMonad<T> {
  public:
    using Func = std::function<T(std::stop_token)>;

    explicit ThreadedMonad(Func func) : _func(std::move(func)) {}
    explicit ThreadedMonad(std::function<T()> func)
        : _func([plain = std::move(func)](std::stop_token) { return plain(); }) {}

    const T& Result() const override { return m_result; }
    std::exception_ptr Error() const override { return m_error; }
    engine::Block Do() override { return Run(detail::SharedSelf(this)); }

  private:
    // Reclaims the worker thread: joined once it has ended, otherwise let go (detached).
    class WorkerThread {
      public:
        WorkerThread(std::thread thread, std::shared_ptr<detail::WorkerOutcome<T>> outcome)
            : m_thread(std::move(thread)), m_outcome(std::move(outcome)) {}
        ~WorkerThread() {
            if (!m_thread.joinable()) return;
            if (m_outcome->Ended()) {
                m_thread.join();
            } else {
                m_thread.detach();
            }
        }
        WorkerThread(const WorkerThread&) = delete;
        WorkerThread& operator=(const WorkerThread&) = delete;

      private:
        std::thread m_thread;
        std::shared_ptr<detail::WorkerOutcome<T>> m_outcome;
    };

    static engine::Block Run(std::shared_ptr<ThreadedMonad> self) {
        Defer cleanup;
        auto outcome = std::make_shared<detail::WorkerOutcome<T>>();
        std::stop_source stop;
        // The worker holds the monad and its outcome until it has ended, also after the block
        // has gone; it has a copy of the function of its own.
        WorkerThread worker(
            std::thread([self, outcome, func = self->_func, token = stop.get_token()]() mutable {
                auto call = [&] { return func(token); };
                detail::RunWorker(*outcome, call);
            }),
            outcome);
        cleanup.Add([outcome, stop]() mutable {
            if (!outcome->Ended()) stop.request_stop();
        });
        detail::DeferScope scope(cleanup);
        while (!outcome->Ended()) co_yield nullptr;
        if (outcome->error) {
            self->m_error = outcome->error;
        } else {
            self->m_result = std::move(outcome->result);
        }
    }

    T m_result{};
    std::exception_ptr m_error;
    Func _func;
};

}  // namespace Dunmere::Kestrel
