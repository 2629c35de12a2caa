/*
 * Tests monads that run a group of members side by side: in which step the group ends, with what
 * outcome, and which members it disposes early. Scripted members write each step they take, and
 * any early disposal, to a shared trace. A table covers the group kinds by turning every outcome
 * into text, so groups with different result types can be compared in one test. The remaining
 * tests check pairs and triples, disposal from outside, a member that throws, a second run of a
 * failed group, and the delta that members see.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "MonadTestSupport.h"
#include "TestBlocks.h"
#include "kestrel/AggregateError.h"
#include "kestrel/Monad.h"

namespace {

using Dunmere::Kestrel::AggregateError;
using Dunmere::Kestrel::CompletionStatus;
using Dunmere::Kestrel::IMonad;
using Dunmere::Kestrel::IReturn;
using Dunmere::Kestrel::Monad;
using Dunmere::Kestrel::Tasklet;
using kestrel_test::MakeError;
using kestrel_test::MessageOf;
using kestrel_test::Trace;

using IntMonad = std::shared_ptr<IMonad<int>>;

// A member that ends in its endStep-th step (the group's first step is its first), succeeding
// with value or failing with "<name> failed".
struct Script {
    std::string name;
    // Has to be at least 1: the block counts up from 1 and ends only when its step equals this, so
    // 0 would keep it running.
    int endStep;
    bool fails;
    int value;
};

Script Ok(std::string name, int endStep, int value) {
    return {std::move(name), endStep, false, value};
}
Script Fails(std::string name, int endStep) {
    // The value 0 is a filler, since a failing script never reports it.
    return {std::move(name), endStep, true, 0};
}

// Lives in the frame of a member's block and tells a regular end from an early one. If the frame
// is destroyed while ended is still false, the destructor records the disposal.
struct EndProbe {
    Trace* trace;
    std::string name;
    bool ended = false;
    ~EndProbe() {
        if (!ended) trace->push_back("disposed " + name);
    }
};

// Records "<name> <step>" on every advance, then either reports and ends or yields. For example,
// Ok("a", 3, 1) leaves "a 1", "a 2", "a 3" and accepts 1 in the third step. sink and script are
// taken by value so that the frame owns them between steps.
engine::Block ScriptedBlock(std::shared_ptr<IReturn<int>> sink, Script script, Trace* trace) {
    EndProbe probe{trace, script.name};
    for (int step = 1;; ++step) {
        trace->push_back(script.name + " " + std::to_string(step));
        if (step == script.endStep) {
            if (script.fails) {
                sink->Fail(MakeError(script.name + " failed"));
            } else {
                sink->Accept(script.value);
            }
            // Must come before co_return, which destroys the probe; otherwise a regular end would
            // be recorded as a disposal.
            probe.ended = true;
            co_return;
        }
        co_yield nullptr;
    }
}

IntMonad Scripted(Script script, Trace* trace) {
    // The closure copies the script, so each run of the monad can start a new block from step 1.
    // The trace is only pointed to and has to outlive the members.
    return Monad::Wrap<int>([script, trace](std::shared_ptr<IReturn<int>> sink) {
        return ScriptedBlock(sink, script, trace);
    });
}

// Turns an error into text that shows whether it is an aggregate. It needs a non-null error,
// because rethrow_exception has undefined behaviour on null; the callers test for that first.
std::string Describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the type held in an exception_ptr can be examined.
        std::rethrow_exception(error);
    } catch (const AggregateError& aggregate) {
        std::string text = "aggregate [";
        for (std::size_t i = 0; i < aggregate.InnerErrors().size(); ++i) {
            text += (i ? ", " : "") + MessageOf(aggregate.InnerErrors()[i]);
        }
        return text + "]";
    } catch (...) {
        return "error " + MessageOf(error);
    }
}

std::string Summary(const std::vector<int>& results) {
    std::string text = "ok [";
    for (std::size_t i = 0; i < results.size(); ++i)
        text += (i ? "," : "") + std::to_string(results[i]);
    return text + "]";
}

std::string Summary(int result) {
    return "ok " + std::to_string(result);
}

// Gives each member's outcome in member order, failed ones included, such as "[error a failed, ok
// 2]".
std::string Summary(const std::vector<CompletionStatus<int>>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += i ? ", " : "";
        text += records[i].Error ? Describe(records[i].Error)
                                 : "ok " + std::to_string(records[i].Result);
    }
    return text + "]";
}

// Picks the Summary overload by the group's result type. The overloads have to be declared above
// this template: argument-dependent lookup does not search this namespace for int or standard
// vectors, so later ones would not be found.
template <class M>
std::string Outcome(const M& monad) {
    return monad->Error() ? Describe(monad->Error()) : Summary(monad->Result());
}

enum class Kind { WhenAll, WaitAll, WhenAnyCompleted, WhenAnyCompletedOrFaulted };

struct GroupCase {
    const char* name;
    Kind kind;
    std::vector<Script> members;
    // Counted from 1, like endStep, so the two can be compared directly.
    int steps;  // the step in which the group ends
    std::string outcome;
    Trace disposed;  // members disposed before their end, in order
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupMonad : public ::testing::TestWithParam<GroupCase> {};

// Builds scripted members from the row, runs the group of the row's kind once and checks its last
// step, its outcome and the members it disposed.
TEST_P(GroupMonad, EndsInTheStepAndWithTheOutcomeItsKindGives) {
    const GroupCase& c = GetParam();
    Trace trace;
    std::vector<IntMonad> members;
    for (const Script& s : c.members) members.push_back(Scripted(s, &trace));
    engine::Block block;
    // Hides the group's type, which differs between kinds, behind a function returning text. The
    // closure also holds the shared pointer, which keeps the group alive after its switch case
    // ends.
    std::function<std::string()> outcome;
    switch (c.kind) {
        case Kind::WhenAll: {
            auto group = Monad::WhenAll(members);
            block = group->Do();
            outcome = [group] { return Outcome(group); };
            break;
        }
        case Kind::WaitAll: {
            auto group = Monad::WaitAll(members);
            block = group->Do();
            outcome = [group] { return Outcome(group); };
            break;
        }
        // These two kinds share a branch because both calls give the same type, as the conditional
        // expression needs.
        case Kind::WhenAnyCompleted:
        case Kind::WhenAnyCompletedOrFaulted: {
            auto group = c.kind == Kind::WhenAnyCompleted
                             ? Monad::WhenAnyCompleted(members)
                             : Monad::WhenAnyCompletedOrFaulted(members);
            block = group->Do();
            outcome = [group] { return Outcome(group); };
            break;
        }
    }
    const auto run = kestrel_test::RunToEnd(block);
    EXPECT_TRUE(run.thrown.empty()) << run.thrown;
    EXPECT_EQ(run.steps, c.steps);
    EXPECT_EQ(outcome(), c.outcome);
    Trace disposed;
    for (const auto& line : trace) {
        // Keeps only the disposal lines and cuts off the prefix, whose length with its space is 9,
        // leaving the member's name.
        if (line.rfind("disposed ", 0) == 0) disposed.push_back(line.substr(9));
    }
    EXPECT_EQ(disposed, c.disposed);
    // A disposed member is never advanced after the group's last step.
    for (const Script& s : c.members) {
        // With a group that ends in step 3 and a member scripted for 5, this looks for steps 4 and
        // 5 in the trace. It does nothing for members that were due to end by then.
        for (int step = c.steps + 1; step <= s.endStep; ++step) {
            EXPECT_EQ(std::count(trace.begin(), trace.end(), s.name + " " + std::to_string(step)),
                      0);
        }
    }
}

// Members are stepped last first, yet ties within one step go to the earliest member: where a and
// c both fail in step 2, the outcome is a's error. Disposal runs in member order. An aggregate
// lists errors in member order too, so a comes first even though b failed two steps earlier.
const GroupCase kGroupCases[] = {
    {"AllOfMembersThatEndAtOnce", Kind::WhenAll, {Ok("a", 1, 1), Ok("b", 1, 2)}, 1, "ok [1,2]", {}},
    {"AllOfCollectsResultsInMemberOrder",
     Kind::WhenAll,
     {Ok("a", 3, 1), Ok("b", 1, 2), Ok("c", 2, 3)},
     3,
     "ok [1,2,3]",
     {}},
    {"AllOfEndsInTheStepOfTheFirstFailure",
     Kind::WhenAll,
     {Ok("a", 5, 1), Fails("b", 3), Ok("c", 4, 3)},
     3,
     "error b failed",
     {"a", "c"}},
    {"AllOfTakesTheEarliestMemberWhenSeveralFailInOneStep",
     Kind::WhenAll,
     {Fails("a", 2), Ok("b", 4, 2), Fails("c", 2)},
     2,
     "error a failed",
     {"b"}},
    {"AllOfWithNoMembersSucceedsAtOnce", Kind::WhenAll, {}, 1, "ok []", {}},
    {"WaitAllNeverFailsAndRecordsEveryOutcome",
     Kind::WaitAll,
     {Fails("a", 1), Ok("b", 4, 2)},
     4,
     "[error a failed, ok 2]",
     {}},
    {"WaitAllWithNoMembersSucceedsAtOnce", Kind::WaitAll, {}, 1, "[]", {}},
    {"AnyCompletedSkipsFailuresForTheFirstSuccess",
     Kind::WhenAnyCompleted,
     {Fails("a", 1), Ok("b", 4, 2)},
     4,
     "ok 2",
     {}},
    {"AnyCompletedOrFaultedEndsWithTheFirstFailure",
     Kind::WhenAnyCompletedOrFaulted,
     {Fails("a", 1), Ok("b", 4, 2)},
     1,
     "error a failed",
     {"b"}},
    {"AnyCompletedFailsOnlyWhenEveryMemberHasFailed",
     Kind::WhenAnyCompleted,
     {Fails("a", 3), Fails("b", 1)},
     3,
     "aggregate [a failed, b failed]",
     {}},
    {"AnyCompletedTakesTheEarliestOfTwoSuccessesInOneStep",
     Kind::WhenAnyCompleted,
     {Ok("a", 2, 10), Ok("b", 2, 20)},
     2,
     "ok 10",
     {}},
    {"AnyCompletedOrFaultedTakesTheEarliestOfTwoEndsInOneStep",
     Kind::WhenAnyCompletedOrFaulted,
     {Fails("a", 2), Ok("b", 2, 20), Ok("c", 5, 30)},
     2,
     "error a failed",
     {"c"}},
    {"AnyCompletedOrFaultedTakesAnEarlierSuccessOverALaterFailure",
     Kind::WhenAnyCompletedOrFaulted,
     {Ok("a", 2, 10), Fails("b", 2)},
     2,
     "ok 10",
     {}},
    {"AnyCompletedDisposesTheMembersStillRunning",
     Kind::WhenAnyCompleted,
     {Fails("a", 1), Ok("b", 2, 7), Ok("c", 6, 8)},
     2,
     "ok 7",
     {"c"}},
    {"FirstOfWithNoMembersFailsAtOnceWithAnEmptyAggregate",
     Kind::WhenAnyCompleted,
     {},
     1,
     "aggregate []",
     {}},
};

// Row names become test names here as well, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, GroupMonad, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupMonad, PairsAndTriplesCarryEachMembersResult) {
    auto pair = Monad::WhenAll(Monad::With(1), Monad::With(std::string("two")));
    EXPECT_EQ(kestrel_test::RunToEnd(pair->Do()).steps, 1);
    EXPECT_EQ(pair->Error(), nullptr);
    EXPECT_EQ(pair->Result(), (std::pair<int, std::string>{1, "two"}));

    auto triple = Monad::WhenAll(Monad::With(1), Monad::With(2.5), Monad::With('c'));
    kestrel_test::RunToEnd(triple->Do());
    EXPECT_EQ(triple->Result(), (std::tuple<int, double, char>{1, 2.5, 'c'}));

    const auto e = MakeError("e");
    auto records = Monad::WaitAll(Monad::WithError<int>(e), Monad::With(3), Monad::With(true));
    kestrel_test::RunToEnd(records->Do());
    // The result of this form is reached through a pointer, so the test stops here if it is null
    // instead of dereferencing it below.
    ASSERT_NE(records->Result(), nullptr);
    EXPECT_EQ(std::get<0>(*records->Result()).Error, e);
    EXPECT_EQ(std::get<1>(*records->Result()).Result, 3);
    EXPECT_TRUE(std::get<2>(*records->Result()).Result);
    // One member failed, but WaitAll keeps that in the member's own record and reports no error of
    // its own.
    EXPECT_EQ(records->Error(), nullptr);

    auto failedPair = Monad::WhenAll(Monad::With(1), Monad::WithError<int>(e));
    kestrel_test::RunToEnd(failedPair->Do());
    EXPECT_EQ(failedPair->Error(), e);
    // The first member's 1 is not passed on: a failed pair keeps default values.
    EXPECT_EQ(failedPair->Result(), (std::pair<int, int>{0, 0}));
}

TEST(GroupMonad, DisposingTheRunningTaskletDisposesEveryMemberStillRunning) {
    Trace trace;
    auto group = Monad::WhenAll(std::vector<IntMonad>{Scripted(Ok("a", 5, 1), &trace),
                                                      Scripted(Ok("b", 1, 2), &trace),
                                                      Scripted(Ok("c", 9, 3), &trace)});
    Tasklet tasklet(group->Do());
    tasklet.Resume(0.0f);
    tasklet.Resume(0.0f);
    tasklet.Dispose();
    // b ended in step 1, so it is neither advanced again nor disposed. The others are stepped last
    // first but disposed first to last.
    EXPECT_EQ(trace, (Trace{"c 1", "b 1", "a 1", "c 2", "a 2", "disposed a", "disposed c"}));
    // A disposed group reports nothing, neither an error nor the result b had already given.
    EXPECT_EQ(group->Error(), nullptr);
    EXPECT_TRUE(group->Result().empty());
}

// Yields step - 1 times and then throws, so ThrowsInStep(2) throws at its second resume. This is
// an exception out of the block, not a failure reported through IReturn.
engine::Block ThrowsInStep(int step) {
    for (int i = 1; i < step; ++i) co_yield nullptr;
    throw std::runtime_error("member threw");
}

TEST(GroupMonad, AnErrorThrownByAMemberLeavesTheGroupAfterDisposingEveryMember) {
    Trace trace;
    auto thrower = Monad::Wrap<int>([](std::shared_ptr<IReturn<int>>) { return ThrowsInStep(2); });
    // Members are stepped last first, so "a" has not been advanced in the step that throws.
    auto group = Monad::WaitAll(std::vector<IntMonad>{Scripted(Ok("a", 5, 1), &trace), thrower});
    const auto run = kestrel_test::RunToEnd(group->Do());
    EXPECT_EQ(run.steps, 2);
    EXPECT_EQ(run.thrown, "member threw");
    EXPECT_EQ(trace, (Trace{"a 1", "disposed a"}));
    // Even WaitAll, which records reported failures, stores no outcome when a member throws.
    EXPECT_TRUE(group->Result().empty());
}

TEST(GroupMonad, ASecondRunOfAFailedAllOfGroupEndsAfterItsFirstAdvanceWithTheHeldError) {
    Trace trace;
    auto group = Monad::WhenAll(
        std::vector<IntMonad>{Scripted(Ok("a", 3, 1), &trace), Scripted(Fails("b", 2), &trace)});
    EXPECT_EQ(kestrel_test::RunToEnd(group->Do()).steps, 2);
    // Drops the first run's entries so that the next comparison sees only the second run.
    trace.clear();
    EXPECT_EQ(kestrel_test::RunToEnd(group->Do()).steps, 1);
    // In this run b has reached only step 1 and has not failed again. The error held from the
    // first run ends the group, and both members are disposed.
    EXPECT_EQ(trace, (Trace{"b 1", "a 1", "disposed a", "disposed b"}));
    EXPECT_EQ(MessageOf(group->Error()), "b failed");
}

// Reads the delta in its second step, so the value must come from the second resume and not from
// the one that started the block.
engine::Block ReadsDelta(std::shared_ptr<IReturn<float>> sink) {
    co_yield nullptr;
    sink->Accept(Tasklet::Delta());
}

TEST(GroupMonad, MembersSeeTheDeltaOfTheTaskletThatRunsTheGroup) {
    auto member =
        Monad::Wrap<float>([](std::shared_ptr<IReturn<float>> sink) { return ReadsDelta(sink); });
    auto group = Monad::WhenAll(std::vector<std::shared_ptr<IMonad<float>>>{member});
    Tasklet tasklet(group->Do());
    tasklet.Resume(0.5f);
    tasklet.Resume(0.25f);
    EXPECT_TRUE(tasklet.Finished());
    // The two resumes use different deltas, so a stale 0.5 would be noticed. Exact comparison
    // works because 0.25 has an exact float representation.
    EXPECT_EQ(group->Result(), (std::vector<float>{0.25f}));
}

}  // namespace
