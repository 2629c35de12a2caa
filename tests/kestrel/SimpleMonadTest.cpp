/*
 * Covers monads that hold a ready value or error and monads that compute their result by calling a
 * function. In both kinds Do gives a block to run, and the outcome is then read from Result and
 * Error. The tests run that block on a Tasklet and count steps, because a monad that does not wait
 * must not cost its caller an extra one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "MonadTestSupport.h"
#include "TestBlocks.h"
#include "kestrel/Monad.h"

namespace {

using Dunmere::Kestrel::IMonad;
using Dunmere::Kestrel::Monad;
using Dunmere::Kestrel::None;
using Dunmere::Kestrel::SimpleMonad;
using kestrel_test::MakeError;
using kestrel_test::RunToEnd;
using kestrel_test::Trace;

// Reads the result only after the yield comes back, which is the order a function monad needs,
// since its result does not exist before its block has run.
engine::Block YieldsMonadThenGoesOn(std::shared_ptr<IMonad<int>> monad, Trace* trace) {
    co_yield monad->Do();
    trace->push_back("went on with " + std::to_string(monad->Result()));
    co_yield nullptr;
}

TEST(SimpleMonad, WithHoldsItsResultBeforeItRunsAndABlockThatRunsItGoesOnInTheSameStep) {
    auto monad = Monad::With(5);
    EXPECT_EQ(monad->Result(), 5);
    EXPECT_EQ(monad->Error(), nullptr);
    Trace trace;
    Dunmere::Kestrel::Tasklet tasklet(YieldsMonadThenGoesOn(monad, &trace));
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"went on with 5"}));
    EXPECT_EQ(RunToEnd(monad->Do()).steps, 1);
    EXPECT_EQ(monad->Result(), 5);
}

TEST(SimpleMonad, WithErrorHoldsTheErrorAndTheDefaultResultAndRunningChangesNothing) {
    const auto e = MakeError("e");
    // The 17 only settles the value type as int and is not kept: both forms report a result of 0.
    for (auto monad : {Monad::WithError<int>(e), Monad::WithError(e, 17)}) {
        EXPECT_EQ(monad->Error(), e);
        EXPECT_EQ(monad->Result(), 0);
        EXPECT_EQ(RunToEnd(monad->Do()).steps, 1);
        EXPECT_EQ(monad->Error(), e);
        EXPECT_EQ(monad->Result(), 0);
    }
}

TEST(SimpleMonad, NoneMonadIsOneSharedSuccess) {
    const auto& first = Monad::NoneMonad();
    EXPECT_EQ(first, Monad::NoneMonad());
    EXPECT_EQ(first->Error(), nullptr);
    EXPECT_EQ(first->Result(), None{});
    // There is nothing to run, so Do hands out the shared empty block, which a Tasklet passes over
    // without ending the step.
    EXPECT_EQ(first->Do(), Dunmere::Kestrel::Tasklet::Empty());
}

TEST(FuncMonad, CallsItsFunctionInTheStepThatStartsItsBlockAndKeepsTheResult) {
    int calls = 0;
    auto monad = Monad::WithFunc([&calls] {
        ++calls;
        return 7;
    });
    // Creating the monad does not call the function; only running its block does.
    EXPECT_EQ(calls, 0);
    const auto run = RunToEnd(monad->Do());
    EXPECT_EQ(run.steps, 1);
    EXPECT_TRUE(run.thrown.empty());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(monad->Result(), 7);
    EXPECT_EQ(monad->Error(), nullptr);
}

TEST(FuncMonad, KeepsWhatItsFunctionThrowsAsErrorAndLetsNothingLeaveTheBlock) {
    // The return type must be spelled out, because a lambda that only throws would be deduced as
    // returning void.
    auto monad = Monad::WithFunc([]() -> int { throw std::runtime_error("func failed"); });
    const auto run = RunToEnd(monad->Do());
    EXPECT_EQ(run.steps, 1);
    // The error ends up in Error and does not leave Resume, so a caller has to check Error: a
    // Result of 0 alone looks like a valid value.
    EXPECT_EQ(run.thrown, "");
    EXPECT_EQ(kestrel_test::MessageOf(monad->Error()), "func failed");
    EXPECT_EQ(monad->Result(), 0);
}

TEST(FuncMonad, ASecondRunCallsTheFunctionAgainAndASuccessDoesNotClearAnEarlierError) {
    int calls = 0;
    auto monad = Monad::WithFunc([&calls]() -> int {
        if (++calls == 1) throw std::runtime_error("first run failed");
        return 8;
    });
    // The first run stores an error and the second stores 8. Both remain, so after a repeated run
    // a set Error does not mean that the latest call failed.
    RunToEnd(monad->Do());
    RunToEnd(monad->Do());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(monad->Result(), 8);
    EXPECT_EQ(kestrel_test::MessageOf(monad->Error()), "first run failed");
}

}  // namespace
