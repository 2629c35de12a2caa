#pragma once
#include <atomic>
#include <exception>

namespace Dunmere::Kestrel::detail {

// The outcome of one run of a threaded monad, owned jointly by the run's block and its worker.
// Each run has its own, so a worker that ends late (its block was disposed) writes only here and
// never into a later run or into the monad. The worker writes result or error and then publishes
// done with a release store; the block reads them only after an acquire load of done.
template <class T>
struct WorkerOutcome {
    T result{};
    std::exception_ptr error;
    std::atomic<bool> done{false};

    bool Ended() const { return done.load(std::memory_order_acquire); }
};

// The worker body: calls the function, keeps what it returned or threw, then publishes the end.
template <class T, class F>
void RunWorker(WorkerOutcome<T>& outcome, F& call) noexcept {
    try {
        outcome.result = call();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    outcome.done.store(true, std::memory_order_release);
}

}  // namespace Dunmere::Kestrel::detail
