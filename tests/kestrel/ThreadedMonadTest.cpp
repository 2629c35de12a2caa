/*
 * Runs functions on worker threads through the two threaded monads and checks what reaches the
 * thread that resumes the block. A test wraps a monad's Do() in a Tasklet, resumes it until it
 * finishes or disposes it midway, then reads Result() and Error() from the monad. The worker and
 * the test meet only through atomics or a mutex-guarded set, and the test spins on these rather
 * than sleeping. The last tests drive ThreadPool itself, including the shared pool, which has to
 * be reset after use so that no test inherits its threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "MonadTestSupport.h"
#include "kestrel/Monad.h"
#include "kestrel/PoolThreadedMonad.h"
#include "kestrel/ThreadPool.h"
#include "kestrel/ThreadedMonad.h"
#include "support/LogCapture.h"

namespace {

using Dunmere::Kestrel::IMonad;
using Dunmere::Kestrel::Monad;
using Dunmere::Kestrel::PoolThreadedMonad;
using Dunmere::Kestrel::Tasklet;
using Dunmere::Kestrel::ThreadedMonad;
using Dunmere::Kestrel::ThreadPool;
using kestrel_test::MessageOf;

// Waits for another thread without sleeping; the bound only turns a hang into a failure.
bool SpinUntil(const std::function<bool()>& condition) {
    for (long i = 0; i < 200000000L; ++i) {
        if (condition()) return true;
        std::this_thread::yield();
    }
    // Giving up is reported only through this value, so a caller that drops it has to check the
    // awaited state itself afterwards.
    return false;
}

// Counts the resumes it took, the one that finished the block included. The resume comes before
// the check, so even a block that ends at once gives 1. When the spin gives up the count is still
// returned, which is why tests check Finished() or the result next.
int ResumeUntilFinished(Tasklet& tasklet) {
    int steps = 0;
    SpinUntil([&] {
        ++steps;
        tasklet.Resume(0.0f);
        return tasklet.Finished();
    });
    return steps;
}

// Flags shared with a worker; held by shared pointer so a worker that outlives a test touches
// nothing of the test's frame.
struct Signals {
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> release{false};
    std::atomic<bool> ranToEnd{false};
    std::atomic<int> calls{0};
};

// The reset joins the pool's threads after each test, even one that an ASSERT ended early. It does
// not cover the threads of a ThreadedMonad, whose workers may still be running then.
class ThreadedMonads : public ::testing::Test {
  protected:
    void TearDown() override { ThreadPool::ResetShared(); }
};

using MakeMonad = std::function<std::shared_ptr<IMonad<int>>(std::function<int()>)>;

// Factories that hide the concrete type, so one test body covers both kinds. They take a function
// without arguments; tests that need a stop token construct ThreadedMonad directly.
const std::vector<std::pair<const char*, MakeMonad>> kKinds = {
    {"ThreadedMonad",
     [](std::function<int()> f) { return std::make_shared<ThreadedMonad<int>>(std::move(f)); }},
    {"PoolThreadedMonad",
     [](std::function<int()> f) { return std::make_shared<PoolThreadedMonad<int>>(std::move(f)); }},
};

TEST_F(ThreadedMonads, AFunctionThatReturnsEndsTheBlockWithItsResult) {
    for (const auto& [kind, make] : kKinds) {
        auto signals = std::make_shared<Signals>();
        auto monad = make([signals] {
            ++signals->calls;
            return 42;
        });
        EXPECT_EQ(signals->calls, 0) << kind << ": nothing starts before the block runs";
        Tasklet tasklet(monad->Do());
        EXPECT_GE(ResumeUntilFinished(tasklet), 1) << kind;
        EXPECT_TRUE(tasklet.Finished()) << kind;
        EXPECT_EQ(monad->Result(), 42) << kind;
        EXPECT_EQ(monad->Error(), nullptr) << kind;
        EXPECT_EQ(signals->calls, 1) << kind;
    }
}

TEST_F(ThreadedMonads, AFunctionThatThrowsEndsTheBlockWithItsErrorAndTheDefaultResult) {
    for (const auto& [kind, make] : kKinds) {
        auto monad = make([]() -> int { throw std::runtime_error("worker failed"); });
        Tasklet tasklet(monad->Do());
        ResumeUntilFinished(tasklet);
        EXPECT_TRUE(tasklet.Finished()) << kind;
        EXPECT_EQ(MessageOf(monad->Error()), "worker failed") << kind;
        // No value was ever returned, so the result is int's default.
        EXPECT_EQ(monad->Result(), 0) << kind;
    }
}

TEST_F(ThreadedMonads, RunningOneMonadTwiceCallsItsFunctionTwice) {
    for (const auto& [kind, make] : kKinds) {
        auto signals = std::make_shared<Signals>();
        // The pre-increment returns the new count: run 1 gives 1 and run 2 gives 2, so comparing
        // with the run number also shows that the second result replaced the first.
        auto monad = make([signals] { return ++signals->calls; });
        for (int run = 1; run <= 2; ++run) {
            Tasklet tasklet(monad->Do());
            ResumeUntilFinished(tasklet);
            EXPECT_EQ(monad->Result(), run) << kind;
        }
        EXPECT_EQ(signals->calls, 2) << kind;
    }
}

TEST_F(ThreadedMonads, TwoRunsOfAThreadedMonadAtOnceRunOnTwoThreads) {
    auto signals = std::make_shared<Signals>();
    auto ids = std::make_shared<std::pair<std::mutex, std::set<std::thread::id>>>();
    auto monad = std::make_shared<ThreadedMonad<int>>([signals, ids] {
        {
            std::lock_guard<std::mutex> lock(ids->first);
            ids->second.insert(std::this_thread::get_id());
        }
        // Counted after the id is stored, so a count of 2 means both ids are in the set.
        ++signals->calls;
        // Both calls are under way at the same time, so they are on two threads.
        SpinUntil([&] { return signals->calls.load() == 2; });
        return 1;
    });
    Tasklet a(monad->Do());
    Tasklet b(monad->Do());
    SpinUntil([&] {
        a.Resume(0.0f);
        b.Resume(0.0f);
        return a.Finished() && b.Finished();
    });
    ASSERT_TRUE(a.Finished() && b.Finished());
    std::lock_guard<std::mutex> lock(ids->first);
    EXPECT_EQ(ids->second.size(), 2u);
    EXPECT_EQ(ids->second.count(std::this_thread::get_id()), 0u);
}

TEST_F(ThreadedMonads, DisposingAThreadedRunAsksItsWorkerToStopAndReturnsWithoutWaiting) {
    auto signals = std::make_shared<Signals>();
    auto monad = std::make_shared<ThreadedMonad<int>>([signals](std::stop_token stop) {
        // The counter picks the role: the first call gets 1 and stays until released, the second
        // gets 2 and returns at once.
        if (++signals->calls == 1) {
            signals->started = true;
            SpinUntil([&] { return stop.stop_requested(); });
            signals->sawStop = stop.stop_requested();
            // Cannot end before the test lets it, so a Dispose that waited would never return.
            SpinUntil([&] { return signals->release.load(); });
            signals->ranToEnd = true;
            return 1;
        }
        return 2;
    });
    Tasklet first(monad->Do());
    first.Resume(0.0f);
    // Disposing only after the function has started makes sure the stop reaches a running worker,
    // and that the first run, not the second, took call number 1.
    ASSERT_TRUE(SpinUntil([&] { return signals->started.load(); }));
    first.Dispose();
    EXPECT_TRUE(first.Finished());
    ASSERT_TRUE(SpinUntil([&] { return signals->sawStop.load(); }));

    // A later run ends normally while the stopped worker is still alive ...
    Tasklet second(monad->Do());
    ResumeUntilFinished(second);
    EXPECT_EQ(monad->Result(), 2);
    // ... and what the stopped worker returns afterwards belongs to no run.
    signals->release = true;
    ASSERT_TRUE(SpinUntil([&] { return signals->ranToEnd.load(); }));
    EXPECT_EQ(monad->Result(), 2);
    EXPECT_EQ(monad->Error(), nullptr);
}

TEST_F(ThreadedMonads, DisposingAPoolRunLetsItsWorkItemRunToItsEndWithoutTouchingTheMonad) {
    auto signals = std::make_shared<Signals>();
    // This function receives no stop token, so only the release flag ends its wait.
    auto monad = std::make_shared<PoolThreadedMonad<int>>([signals] {
        signals->started = true;
        SpinUntil([&] { return signals->release.load(); });
        signals->ranToEnd = true;
        return 5;
    });
    Tasklet tasklet(monad->Do());
    tasklet.Resume(0.0f);
    ASSERT_TRUE(SpinUntil([&] { return signals->started.load(); }));
    tasklet.Dispose();
    EXPECT_TRUE(tasklet.Finished());
    // The item is still spinning on the release flag here, so Dispose returned without waiting for
    // it.
    EXPECT_FALSE(signals->ranToEnd);
    // Must come before the reset, which joins the thread that is waiting for this flag.
    signals->release = true;
    ThreadPool::ResetShared();  // lets the queued item finish and joins the pool's threads
    EXPECT_TRUE(signals->ranToEnd);
    // The item returned 5, but its run was already disposed, so the monad keeps the default.
    EXPECT_EQ(monad->Result(), 0);
}

TEST_F(ThreadedMonads, AThreadedMemberOfAnAllOfGroupIsAskedToStopWhenAnotherFailsFirst) {
    auto signals = std::make_shared<Signals>();
    auto threaded = std::make_shared<ThreadedMonad<int>>([signals](std::stop_token stop) {
        SpinUntil([&] { return stop.stop_requested(); });
        signals->sawStop = true;
        return 1;
    });
    const auto e = kestrel_test::MakeError("other failed");
    auto group = Monad::WhenAll(
        std::vector<std::shared_ptr<IMonad<int>>>{threaded, Monad::WithError<int>(e)});
    Tasklet tasklet(group->Do());
    // One resume is enough: the other member already carries its error, and the group ends without
    // waiting for the threaded one.
    tasklet.Resume(0.0f);
    EXPECT_TRUE(tasklet.Finished());
    EXPECT_EQ(group->Error(), e);
    EXPECT_TRUE(SpinUntil([&] { return signals->sawStop.load(); }));
    EXPECT_EQ(threaded->Result(), 0);
}

TEST(ThreadPool, RunsEveryQueuedItemInOrderAndRefusesWorkAfterShutdown) {
    // Declared before the pool, so it is destroyed after it and still captures whatever the pool's
    // thread logs.
    testing_support::LogCapture log;
    auto order = std::make_shared<std::pair<std::mutex, std::vector<int>>>();
    // A single thread makes the order certain; with more, two items could reach the lock in either
    // order.
    ThreadPool pool(1);
    EXPECT_EQ(pool.ThreadCount(), 1u);
    for (int i = 0; i < 5; ++i) {
        pool.Queue([order, i] {
            std::lock_guard<std::mutex> lock(order->first);
            order->second.push_back(i);
        });
    }
    pool.Queue([] { throw std::runtime_error("ignored by the pool"); });
    // Returns once the queued items have run, so the vector can be read below without its lock.
    pool.Shutdown();
    EXPECT_EQ(order->second, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_THROW(pool.Queue([] {}), std::logic_error);
    EXPECT_TRUE(log.sink->Contains("ignored by the pool", engine::LogLevel::Error));
}

TEST(ThreadPool, ResetSharedMakesANewPoolOnNextUse) {
    auto first = ThreadPool::Shared();
    EXPECT_EQ(first, ThreadPool::Shared());
    EXPECT_GE(first->ThreadCount(), 1u);
    // The old pool is kept in first across the reset, so it can be compared with its successor and
    // shown to refuse work.
    ThreadPool::ResetShared();
    EXPECT_NE(first, ThreadPool::Shared());
    EXPECT_THROW(first->Queue([] {}), std::logic_error);
    // This test does not use the fixture, so it has to drop the pool that the comparison above
    // created.
    ThreadPool::ResetShared();
}

}  // namespace
