/*
 * Checks two helpers for cleanup and waiting. A Defer collects actions and runs them in reverse
 * order of adding, while a Joinable wraps a block so that one Tasklet can drive it and another can
 * wait for its end. The wrapped blocks write to a trace, which shows the order of events as well
 * as the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBlocks.h"
#include "kestrel/Defer.h"
#include "kestrel/Tasklet.h"
#include "kestrel/detail/Joinable.h"

namespace {

using Dunmere::Kestrel::Defer;
using Dunmere::Kestrel::Tasklet;
using Dunmere::Kestrel::detail::Joinable;

TEST(Defer, RunsItsActionsNewestFirstOnEveryDispose) {
    std::string calls;
    Defer defer;
    defer.Dispose();  // nothing added: nothing runs
    defer.Add([&] { calls += 'a'; });
    defer.Add([&] { calls += 'b'; });
    defer.Add([&] { calls += 'c'; });
    defer.Dispose();
    EXPECT_EQ(calls, "cba");
    // Dispose keeps the actions, so a second call appends another "cba".
    defer.Dispose();
    EXPECT_EQ(calls, "cbacba");
}

TEST(Joinable, JoinWaitsUntilTheWrappedBlockHasEnded) {
    kestrel_test::Trace trace;
    auto joinable = std::make_shared<Joinable>(kestrel_test::Waiter(&trace, "t", 2));
    // Two Tasklets share one Joinable: runner advances the block and waiter only watches it. The
    // block waits twice, so it ends in runner's third resume.
    Tasklet runner(engine::Block::From(joinable));
    Tasklet waiter(joinable->Join());
    EXPECT_TRUE(joinable->Running());

    runner.Resume(0.0f);
    waiter.Resume(0.0f);
    EXPECT_FALSE(waiter.Finished());
    runner.Resume(0.0f);
    waiter.Resume(0.0f);
    EXPECT_FALSE(waiter.Finished());
    runner.Resume(0.0f);
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(joinable->Running());
    waiter.Resume(0.0f);
    EXPECT_TRUE(waiter.Finished());
    EXPECT_EQ(trace, (kestrel_test::Trace{"t 0", "t 1", "t end"}));
}

engine::Block Guarded(kestrel_test::Trace* trace) {
    kestrel_test::Guard guard(trace, "target");
    // The loop has no end, so only disposal can destroy the guard and write its entry.
    for (;;) co_yield nullptr;
}

TEST(Joinable, DisposePassesToTheTarget) {
    kestrel_test::Trace trace;
    Joinable joinable(Guarded(&trace));
    EXPECT_TRUE(joinable.MoveNext());
    EXPECT_TRUE(joinable.Current().IsNone());
    joinable.Dispose();
    EXPECT_EQ(trace, (kestrel_test::Trace{"dispose target"}));
}

}  // namespace
