/*
 * Tests how monads built from other monads end: their Result, their Error, an error thrown out of
 * the Tasklet and the number of steps taken. Most cases are rows of one table, each holding a
 * factory and the expected outcome; one parameterised test builds the row's monad, runs it with
 * RunToEnd and compares. Factories write to a trace owned by the test body, so the recorded calls
 * show what ran and in what order. The tests after the table cover what a row can't express, such
 * as repeated runs, an exception's type or a report made between two steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "MonadTestSupport.h"
#include "TestBlocks.h"
#include "kestrel/Monad.h"
#include "kestrel/MonadCompletionSource.h"
#include "kestrel/MonadLinq.h"

namespace {

using Dunmere::Kestrel::CompletionStatus;
using Dunmere::Kestrel::IMonad;
using Dunmere::Kestrel::IReturn;
using Dunmere::Kestrel::Loop;
using Dunmere::Kestrel::Loop_;
using Dunmere::Kestrel::Monad;
using Dunmere::Kestrel::MonadCompletionSource;
using Dunmere::Kestrel::MonadLinq;
using Dunmere::Kestrel::None;
using Dunmere::Kestrel::NullReferenceError;
using kestrel_test::MakeError;
using kestrel_test::MessageOf;
using kestrel_test::RunToEnd;
using kestrel_test::Trace;

using IntMonad = std::shared_ptr<IMonad<int>>;

// A monad that ends `steps` steps after the step that starts it (0: in that step).
std::shared_ptr<IMonad<None>> WaitSteps(int steps) {
    // The counter is kept in the closure. With steps = 2 the calls give true, true, false, so the
    // wait ends in the step of the third call.
    return Monad::Wait([count = 0, steps]() mutable { return count++ < steps; });
}

// A monad that records its run in the trace and succeeds with value.
IntMonad Recorded(Trace* trace, std::string name, int value) {
    // name and value are copied into the closure because it runs only when the monad does, after
    // this function has returned. The trace is held by pointer and has to outlive the run.
    return Monad::WithFunc([trace, name, value] {
        trace->push_back(name);
        return value;
    });
}

// Makes one report per step. Each report is followed by a yield, so two reports end in step 3 and
// an empty list ends in step 1. Both parameters are taken by value because the coroutine frame
// must own them across its suspensions; references could dangle once the lambda that builds the
// block has returned.
engine::Block ReportsInTurn(std::shared_ptr<IReturn<int>> sink,
                            std::vector<std::function<void(IReturn<int>&)>> reports) {
    for (auto& report : reports) {
        report(*sink);
        co_yield nullptr;
    }
}

// One row of the table. No row sets both error and thrown: an error either ends up in the monad or
// leaves the Tasklet, and which one depends on the combinator and on where the error arises.
struct CompositeCase {
    const char* name;
    // The closures may keep a reference to the Trace, since it lives in the test body until the
    // run has been checked. Rows that need a ready-made failure use e; the others leave that
    // parameter unnamed.
    std::function<IntMonad(Trace&, std::exception_ptr e)> make;
    // Not compared in rows that expect a thrown error.
    int steps;           // resumes of the Tasklet until it ended (1: the step that starts it)
    int result;          // Result after the run
    const char* error;   // message of Error after the run ("" for none)
    const char* thrown;  // message of an error that left the Tasklet ("" for none)
    Trace calls;         // what the functions of the monad were called with, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name as the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const CompositeCase& c, std::ostream* os) {
    *os << c.name;
}

// The table is instantiated under the prefix Table, so the plain TEST cases further down that also
// use the name CompositeMonad form a separate suite.
class CompositeMonad : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeMonad, EndsWithTheResultAndErrorItsPartsGiveIt) {
    const CompositeCase& c = GetParam();
    // Declared before the monad, so it is destroyed after the closures that refer to it.
    Trace calls;
    const auto e = MakeError("e");
    IntMonad monad = c.make(calls, e);
    // An error that escapes the Tasklet comes back as text in run.thrown, so the checks below
    // still run for rows that expect one.
    const auto run = RunToEnd(monad->Do());
    EXPECT_EQ(run.thrown, c.thrown);
    // A run cut short by a throw has no regular end, so these two checks apply only where nothing
    // is expected to escape.
    if (std::string(c.thrown).empty()) {
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.steps, c.steps);
    }
    // Also checked for rows with a thrown error: there the monad must still hold the default
    // result 0 and no Error.
    EXPECT_EQ(monad->Result(), c.result);
    EXPECT_EQ(MessageOf(monad->Error()), c.error);
    EXPECT_EQ(calls, c.calls);
}

// Where a factory records into its trace, an empty calls list proves that the function was not
// called; where it records nothing, the list carries no information.
const CompositeCase kCompositeCases[] = {
    // Bind
    {"ThenBindsTheResultOfTheFirst",
     [](Trace& t, auto) {
         // The bound monad starts in the step in which the first one ends, so two monads that end
         // at once take one step together. The result is 2 * 3 = 6.
         return Monad::Then(Monad::With(2), [&t](const int& x) {
             t.push_back("binder " + std::to_string(x));
             return Monad::With(x * 3);
         });
     },
     1,
     6,
     "",
     "",
     {"binder 2"}},
    {"ThenOverAFailureNeverCallsTheBinder",
     [](Trace& t, auto e) {
         // The failure passes through and the result stays 0. The binder would leave a trace entry
         // if it were called.
         return Monad::Then(Monad::WithError<int>(e), [&t](const int& x) {
             t.push_back("binder");
             return Monad::With(x);
         });
     },
     1,
     0,
     "e",
     "",
     {}},
    {"ThenTakesTheFailureOfTheBoundMonad",
     [](Trace&, auto) {
         return Monad::Then(Monad::With(2),
                            [](const int&) { return Monad::WithError<int>(MakeError("second")); });
     },
     1,
     0,
     "second",
     "",
     {}},
    {"AThrowingBinderFailsAndRunsNoSecondMonad",
     [](Trace&, auto) {
         // An exception from the binder is stored as Error and does not leave the Tasklet.
         return Monad::Then(Monad::With(2), [](const int&) -> IntMonad {
             throw std::runtime_error("binder threw");
         });
     },
     1,
     0,
     "binder threw",
     "",
     {}},
    {"AThrowingSelectorFailsAfterBothMonadsRan",
     [](Trace& t, auto) {
         // Both parts succeed and record themselves first, so the expected trace pins the order,
         // and the selector's exception alone makes the whole monad fail.
         return MonadLinq::SelectMany(
             Recorded(&t, "first", 2), [&t](const int&) { return Recorded(&t, "second", 5); },
             [&t](const int&, const int&) -> int {
                 t.push_back("selector");
                 throw std::runtime_error("selector threw");
             });
     },
     1,
     0,
     "selector threw",
     "",
     {"first", "second", "selector"}},
    {"SelectManyCombinesBothResults",
     [](Trace&, auto) {
         // x = 2 gives y = 7, and the selector makes 2 * 10 + 7 = 27. Swapped arguments would show
         // up as 72.
         return MonadLinq::SelectMany(
             Monad::With(2), [](const int& x) { return Monad::With(x + 5); },
             [](const int& x, const int& y) { return x * 10 + y; });
     },
     1,
     27,
     "",
     "",
     {}},
    {"ThenWaitsForMonadsThatWait",
     [](Trace&, auto) {
         // WaitSteps(2) ends in step 3; the bound WaitSteps(1) makes its first call in that same
         // step and ends in step 4. An extra step between the two monads would make it 5. The
         // result is 1 + 1 = 2.
         return Monad::Then(Monad::Map(WaitSteps(2), [](const None&) { return 1; }),
                            [](const int& x) {
                                return Monad::Map(WaitSteps(1), [x](const None&) { return x + 1; });
                            });
     },
     4,
     2,
     "",
     "",
     {}},
    {"ABinderThatReturnsNoMonadThrowsUpTheTasklet",
     [](Trace&, auto) {
         // A null return is handled unlike a throwing binder: the error goes up through the
         // Tasklet and Error stays empty.
         return Monad::Then(Monad::With(2), [](const int&) { return IntMonad(); });
     },
     1,
     0,
     "",
     "The binder returns null in BindMonad",
     {}},
    // Map and Select
    {"MapAppliesItsFunction",
     [](Trace& t, auto) {
         return Monad::Map(Monad::With(2), [&t](const int& x) {
             t.push_back("f " + std::to_string(x));
             return x + 1;
         });
     },
     1,
     3,
     "",
     "",
     {"f 2"}},
    {"MapOverAFailureDoesNotCallItsFunction",
     [](Trace& t, auto e) {
         return Monad::Map(Monad::WithError<int>(e), [&t](const int& x) {
             t.push_back("f");
             return x;
         });
     },
     1,
     0,
     "e",
     "",
     {}},
    {"AThrowingMapFunctionFails",
     [](Trace&, auto) {
         // As with a binder, an exception from the mapped function is stored as Error.
         return Monad::Map(Monad::With(2),
                           [](const int&) -> int { throw std::runtime_error("map threw"); });
     },
     1,
     0,
     "map threw",
     "",
     {}},
    {"SelectIsMap",
     [](Trace&, auto) {
         return MonadLinq::Select(Monad::With(4), [](const int& x) { return x * x; });
     },
     1,
     16,
     "",
     "",
     {}},
    // Catch
    {"CatchRunsTheHandlersMonadOnAFailure",
     [](Trace& t, auto e) {
         // The handler receives the original error, and the outcome of its monad replaces the
         // failure, so Error is empty afterwards.
         return Monad::Catch(Monad::WithError<int>(e), [&t](std::exception_ptr error) {
             t.push_back("handler " + MessageOf(error));
             return Monad::With(9);
         });
     },
     1,
     9,
     "",
     "",
     {"handler e"}},
    {"CatchTakesTheFailureOfTheHandlersMonad",
     [](Trace&, auto e) {
         return Monad::Catch(Monad::WithError<int>(e), [](std::exception_ptr) {
             return Monad::WithError<int>(MakeError("again"));
         });
     },
     1,
     0,
     "again",
     "",
     {}},
    {"CatchOverASuccessNeverCallsTheHandler",
     [](Trace& t, auto) {
         // The result 4 passes through; a result of 0 or a trace entry would reveal that the
         // handler had run.
         return Monad::Catch(Monad::With(4), [&t](std::exception_ptr) {
             t.push_back("handler");
             return Monad::With(0);
         });
     },
     1,
     4,
     "",
     "",
     {}},
    {"AThrowingHandlerThrowsUpTheTasklet",
     [](Trace&, auto e) {
         // Unlike a throwing binder or map function, a throwing handler does not end up in Error:
         // its exception leaves the Tasklet.
         return Monad::Catch(Monad::WithError<int>(e), [](std::exception_ptr) -> IntMonad {
             throw std::runtime_error("handler threw");
         });
     },
     1,
     0,
     "",
     "handler threw",
     {}},
    {"AHandlerThatReturnsNoMonadThrowsUpTheTasklet",
     [](Trace&, auto e) {
         return Monad::Catch(Monad::WithError<int>(e),
                             [](std::exception_ptr) { return IntMonad(); });
     },
     1,
     0,
     "",
     "The handler returns null in CatchMonad",
     {}},
    // Loop
    {"LoopRunsItsReducerUntilBreakWithinOneStep",
     [](Trace& t, auto) {
         // Effects that end at once run back to back, so all four calls fall in one step: s = 0, 1
         // and 2 continue, and s = 3 breaks with 3 as the result.
         return Monad::Loop(
             [&t](const int& s) {
                 t.push_back("reducer " + std::to_string(s));
                 return Monad::With(s < 3 ? Loop_::Continue(s + 1) : Loop_::Break(s));
             },
             0);
     },
     1,
     3,
     "",
     "",
     {"reducer 0", "reducer 1", "reducer 2", "reducer 3"}},
    {"LoopTakesAStepWhereItsEffectsWait",
     [](Trace&, auto) {
         return Monad::Loop(
             [](const int& s) -> std::shared_ptr<IMonad<Loop<int>>> {
                 // s = 0 waits in step 1 and continues in step 2, s = 1 starts there and continues
                 // in step 3, and s = 2 breaks within step 3.
                 if (s == 2) return Monad::With(Loop_::Break(s));
                 return Monad::Map(WaitSteps(1),
                                   [s](const None&) { return Loop_::Continue(s + 1); });
             },
             0);
     },
     3,
     2,
     "",
     "",
     {}},
    {"LoopFailsWithItsEffectsFailure",
     [](Trace&, auto e) {
         // The reducer returns normally here; it is the monad it returns that fails, and that
         // failure ends the loop.
         return Monad::Loop([e](const int&) { return Monad::WithError<Loop<int>>(e); }, 0);
     },
     1,
     0,
     "e",
     "",
     {}},
    {"ALoopReducerThatReturnsNoMonadFails",
     [](Trace&, auto) {
         // Loop treats a null return differently from Then and Catch: the message lands in Error
         // and nothing is thrown.
         return Monad::Loop([](const int&) { return std::shared_ptr<IMonad<Loop<int>>>(); }, 0);
     },
     1,
     0,
     "The reducer returns null in LoopMonad",
     "",
     {}},
    {"AThrowingLoopReducerThrowsUpTheTasklet",
     [](Trace&, auto) {
         // An exception from the reducer itself does escape, in contrast to the null return above.
         return Monad::Loop(
             [](const int&) -> std::shared_ptr<IMonad<Loop<int>>> {
                 throw std::runtime_error("reducer threw");
             },
             0);
     },
     1,
     0,
     "",
     "reducer threw",
     {}},
    // Wait
    {"WaitCallsItsReducerOncePerStepUntilBreak",
     [](Trace& t, auto) {
         // Wait's reducer returns the Loop value directly, not a monad, and each Continue costs a
         // step. States 0 and 1 continue, and state 2 breaks with 3 in step 3.
         return Monad::Wait(
             [&t](const int& s) {
                 t.push_back("reducer " + std::to_string(s));
                 return s + 1 < 3 ? Loop_::Continue(s + 1) : Loop_::Break(s + 1);
             },
             0);
     },
     3,
     3,
     "",
     "",
     {"reducer 0", "reducer 1", "reducer 2"}},
    {"WaitOverAPredicateThatIsFalseAtOnceEndsInItsFirstStep",
     [](Trace&, auto) {
         // The predicate means "keep waiting", so false at the first call ends the wait without a
         // yield. Map is there to turn None into the int the table needs.
         return Monad::Map(Monad::Wait([] { return false; }), [](const None&) { return 1; });
     },
     1,
     1,
     "",
     "",
     {}},
    {"WaitOverAPredicateFalseAtItsThirdCallEndsTwoStepsLater",
     [](Trace& t, auto) {
         // Each call records before it compares, so the sizes seen are 1, 2 and 3, and 3 < 3 ends
         // the wait in step 3. The mapped function then returns that size.
         return Monad::Map(Monad::Wait([&t] {
                               t.push_back("predicate");
                               return t.size() < 3;
                           }),
                           [&t](const None&) { return static_cast<int>(t.size()); });
     },
     3,
     3,
     "",
     "",
     {"predicate", "predicate", "predicate"}},
    {"AWaitReducerThrowingLaterFailsWithTheLastState",
     [](Trace&, auto) {
         // Step 1 moves the state from 0 to 1, and step 2 throws for s = 1. Error takes the
         // exception while Result keeps 1, the last state reached.
         return Monad::Wait(
             [](const int& s) {
                 if (s > 0) throw std::runtime_error("reducer threw");
                 return Loop_::Continue(s + 1);
             },
             0);
     },
     2,
     1,
     "reducer threw",
     "",
     {}},
    {"AWaitReducerThrowingAtItsFirstCallThrowsUpTheTasklet",
     [](Trace&, auto) {
         // The first call is treated differently from later ones: its exception leaves the Tasklet
         // and Error stays empty.
         return Monad::Wait(
             [](const int&) -> Loop<int> { throw std::runtime_error("first call threw"); }, 0);
     },
     1,
     0,
     "",
     "first call threw",
     {}},
    // Block monads report through IReturn; the last report wins.
    {"ABlockThatAcceptsThenFailsEndsFailedWithTheAcceptedResult",
     [](Trace&, auto e) {
         // Fail sets the error without resetting the accepted result, so both remain. Two reports
         // and the resume that ends the block make three steps.
         return Monad::Wrap<int>([e](std::shared_ptr<IReturn<int>> sink) {
             return ReportsInTurn(
                 sink, {[](IReturn<int>& r) { r.Accept(1); }, [e](IReturn<int>& r) { r.Fail(e); }});
         });
     },
     3,
     1,
     "e",
     "",
     {}},
    {"ABlockThatFailsThenAcceptsEndsSucceeded",
     [](Trace&, auto e) {
         // In the opposite order Accept clears the earlier error, so the monad counts as
         // succeeded.
         return Monad::Wrap<int>([e](std::shared_ptr<IReturn<int>> sink) {
             return ReportsInTurn(
                 sink, {[e](IReturn<int>& r) { r.Fail(e); }, [](IReturn<int>& r) { r.Accept(0); }});
         });
     },
     3,
     0,
     "",
     "",
     {}},
    {"ABlockThatNeverReportsLeavesTheDefaults",
     [](Trace&, auto) {
         return Monad::Wrap<int>(
             [](std::shared_ptr<IReturn<int>> sink) { return ReportsInTurn(sink, {}); });
     },
     1,
     0,
     "",
     "",
     {}},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Table, CompositeMonad, ::testing::ValuesIn(kCompositeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompositeMonad, ThenWithAnActionCallsItWithTheResultAndTurnsItsErrorIntoError) {
    int seen = 0;
    auto ok = Monad::Then(Monad::With(6), [&seen](const int& x) { seen = x; });
    EXPECT_EQ(RunToEnd(ok->Do()).steps, 1);
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(ok->Error(), nullptr);

    // An exception from the action is stored as Error, just like one from a binder.
    auto failing =
        Monad::Then(Monad::With(6), [](const int&) { throw std::runtime_error("action threw"); });
    RunToEnd(failing->Do());
    EXPECT_EQ(MessageOf(failing->Error()), "action threw");
}

TEST(CompositeMonad, AThrownNullMonadIsANullReferenceErrorThatIsALogicError) {
    auto monad = Monad::Then(Monad::With(1), [](const int&) { return IntMonad(); });
    // The Tasklet is resumed directly because RunToEnd reports an escaping error as text, which
    // would not show its type.
    Dunmere::Kestrel::Tasklet tasklet(monad->Do());
    EXPECT_THROW(tasklet.Resume(0.0f), NullReferenceError);
    static_assert(std::is_base_of_v<std::logic_error, NullReferenceError>);
}

TEST(CompositeMonad, ASecondRunOfABindOverwritesTheOutcomeAndClearsAnEarlierError) {
    int run = 0;
    auto monad = Monad::Then(Monad::With(1), [&run](const int& x) {
        // The first run fails. In the second, run is already 2 when the sum is formed, so the
        // result is 1 + 2 = 3.
        return ++run == 1 ? Monad::WithError<int>(MakeError("first run")) : Monad::With(x + run);
    });
    RunToEnd(monad->Do());
    EXPECT_EQ(MessageOf(monad->Error()), "first run");
    RunToEnd(monad->Do());
    EXPECT_EQ(monad->Error(), nullptr);
    EXPECT_EQ(monad->Result(), 3);
}

TEST(MonadCompletionSource, ItsMonadWaitsUntilAcceptedAndEndsInTheNextStepItRuns) {
    MonadCompletionSource<int> source;
    auto monad = source.Monad();
    Dunmere::Kestrel::Tasklet tasklet(monad->Do());
    for (int i = 0; i < 3; ++i) {
        tasklet.Resume(0.0f);
        EXPECT_FALSE(tasklet.Finished());
    }
    // Accept alone does not finish the Tasklet; the waiting block notices the outcome at its next
    // resume.
    source.Accept(11);
    EXPECT_FALSE(tasklet.Finished());
    tasklet.Resume(0.0f);
    EXPECT_TRUE(tasklet.Finished());
    EXPECT_EQ(monad->Result(), 11);
    EXPECT_EQ(monad->Error(), nullptr);
}

TEST(MonadCompletionSource, RefusesEveryReportAfterTheFirstAndKeepsTheFirstOutcome) {
    MonadCompletionSource<int> source;
    const auto e = MakeError("failed first");
    source.Fail(e);
    // A try block is used because the message is checked as well as the type; FAIL catches the
    // case where Accept returns normally.
    try {
        source.Accept(1);
        FAIL() << "a second report was taken";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already done");
    }
    EXPECT_THROW(source.Fail(MakeError("again")), std::logic_error);
    // Compares the exception_ptr itself, so neither refused report may have replaced the first
    // error.
    EXPECT_EQ(source.Monad()->Error(), e);
    EXPECT_EQ(source.Monad()->Result(), 0);
    // Completed before its block runs: the block ends in the step that starts it.
    EXPECT_EQ(RunToEnd(source.Monad()->Do()).steps, 1);
}

TEST(CompletionStatus, MadeFromAFailedMonadHoldsItsResultAndError) {
    const auto e = MakeError("e");
    auto failed = Monad::Wrap<int>([e](std::shared_ptr<IReturn<int>> sink) {
        // Both reports are made in one step. The accepted 5 survives the Fail, so the status has
        // to carry a result and an error together.
        return ReportsInTurn(sink, {[e](IReturn<int>& r) {
                                 r.Accept(5);
                                 r.Fail(e);
                             }});
    });
    RunToEnd(failed->Do());
    const CompletionStatus<int> status(failed);
    EXPECT_EQ(status.Result, 5);
    EXPECT_EQ(status.Error, e);
}

TEST(BlockMonad, EachRunAsksForANewBlock) {
    int made = 0;
    auto monad = Monad::Wrap<int>([&made](std::shared_ptr<IReturn<int>> sink) {
        ++made;
        // made is read through a reference when the report runs, so the first run accepts 1 and
        // the second accepts 2.
        return ReportsInTurn(sink, {[&made](IReturn<int>& r) { r.Accept(made); }});
    });
    RunToEnd(monad->Do());
    RunToEnd(monad->Do());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(monad->Result(), 2);
}

}  // namespace
