/*
 * Describes how a Tasklet drives a block and the blocks nested in it. Yielding null ends the step,
 * yielding a block runs that child first, and a child that ends without waiting lets its parent go
 * on in the same step. Further tests cover Sleep, Become, the per-thread Delta, errors and
 * disposal. Two chains of a hundred thousand levels check that nesting does not consume the native
 * stack. Most blocks write to a trace or a counter, so the order of starts, ends and disposals can
 * be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "TestBlocks.h"
#include "kestrel/Tasklet.h"

namespace {

using Dunmere::Kestrel::Tasklet;
using engine::Block;
using kestrel_test::Guard;
using kestrel_test::Trace;
using kestrel_test::Waiter;

// The limit is also an expected value: a sleep that gets only zero deltas is recognised by
// reaching 1000 resumes.
int ResumesUntilFinished(Tasklet& tasklet, float delta, int limit = 1000) {
    int resumes = 0;
    while (!tasklet.Finished() && resumes < limit) {
        tasklet.Resume(delta);
        ++resumes;
    }
    return resumes;
}

TEST(Tasklet, RunsNothingUntilResumedAndFinishesOnTheResumeAfterTheLastWait) {
    Trace trace;
    Tasklet tasklet(Waiter(&trace, "w", 3));
    EXPECT_FALSE(tasklet.Finished());
    EXPECT_TRUE(trace.empty());
    for (int i = 0; i < 3; ++i) {
        tasklet.Resume(0.1f);
        EXPECT_FALSE(tasklet.Finished()) << "after resume " << i + 1;
    }
    // Three waits need four resumes, because the code after the last wait runs only on the next
    // one.
    tasklet.Resume(0.1f);
    EXPECT_TRUE(tasklet.Finished());
    EXPECT_EQ(trace, (Trace{"w 0", "w 1", "w 2", "w end"}));
    tasklet.Resume(0.1f);  // a finished Tasklet stays finished and runs nothing
    EXPECT_EQ(trace.size(), 4u);
}

TEST(Tasklet, MadeWithNoBlockIsFinishedFromTheStart) {
    Tasklet tasklet(nullptr);
    EXPECT_TRUE(tasklet.Finished());
    tasklet.Resume(1.0f);
    EXPECT_TRUE(tasklet.Finished());
}

Block Instant(Trace* trace) {
    trace->push_back("child");
    // Makes this a coroutine, so "child" is written when the Tasklet starts the block, not when
    // the parent creates it.
    co_return;
}

Block ParentOfInstant(Trace* trace) {
    trace->push_back("before");
    co_yield Instant(trace);
    trace->push_back("after");
    co_yield nullptr;
    trace->push_back("next step");
}

TEST(Tasklet, ParentGoesOnInTheSameStepWhenItsChildEndsWithoutWaiting) {
    Trace trace;
    Tasklet tasklet(ParentOfInstant(&trace));
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"before", "child", "after"}));
    EXPECT_FALSE(tasklet.Finished());
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace.back(), "next step");
    EXPECT_TRUE(tasklet.Finished());
}

Block YieldsEmpty(Trace* trace) {
    co_yield Tasklet::Empty();
    trace->push_back("went on");
}

TEST(Tasklet, YieldingTheEmptyBlockGoesOnInTheSameStep) {
    Trace trace;
    Tasklet tasklet(YieldsEmpty(&trace));
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"went on"}));
    EXPECT_TRUE(tasklet.Finished());
}

TEST(Tasklet, EmptyBlockEndsAtOnceAndHasNoCurrentValue) {
    Block empty = Tasklet::Empty();
    EXPECT_EQ(empty, Tasklet::Empty());  // one shared object
    EXPECT_FALSE(empty.IsDisposable());
    EXPECT_FALSE(empty.MoveNext());
    // The empty block ends without yielding, so there is no value to read at any time, and Reset
    // does not give it one.
    EXPECT_THROW(empty.Current(), std::logic_error);
    empty.Reset();
    EXPECT_FALSE(empty.MoveNext());
}

Block Deep(int depth, int* reachedBottom) {
    if (depth == 0) {
        ++*reachedBottom;
        co_return;
    }
    // The child is created only when its parent runs, so the chain grows level by level during the
    // resume.
    co_yield Deep(depth - 1, reachedBottom);
}

TEST(Tasklet, ChainOfAHundredThousandNestedBlocksThatNeverWaitEndsInOneResume) {
    int reachedBottom = 0;
    Tasklet tasklet(Deep(100000, &reachedBottom));
    // The whole chain is entered and unwound within this call. Resuming children by recursion
    // would take native stack for each level and could overflow it, so the levels have to be kept
    // in a container or list.
    tasklet.Resume(0.0f);
    EXPECT_EQ(reachedBottom, 1);
    EXPECT_TRUE(tasklet.Finished());
}

Block DeepSuspended(int depth, int* live) {
    // Counts the coroutine bodies that have started and are not yet destroyed, so a level that is
    // leaked or released twice shows in the total.
    struct Live {
        int* count;
        explicit Live(int* c) : count(c) { ++*count; }
        ~Live() { --*count; }
    } live_{live};
    if (depth == 0) {
        // The bottom level stays suspended for good, which keeps all its parents waiting on it.
        for (;;) co_yield nullptr;
    }
    co_yield DeepSuspended(depth - 1, live);
}

TEST(Tasklet, DisposingOrDroppingAHundredThousandDeepChainReleasesEveryLevelWithoutRecursion) {
    // The same chain is released once through Dispose and once through the Tasklet's destructor;
    // the inner scope makes the destructor run before the final count.
    for (bool dispose : {true, false}) {
        int live = 0;
        {
            Tasklet tasklet(DeepSuspended(100000, &live));
            tasklet.Resume(0.0f);
            // Depths 100000 down to 0 make 100001 levels.
            ASSERT_EQ(live, 100001);
            EXPECT_FALSE(tasklet.Finished());
            if (dispose) {
                tasklet.Dispose();
                EXPECT_TRUE(tasklet.Finished());
                EXPECT_EQ(live, 0);
            }
        }
        EXPECT_EQ(live, 0) << (dispose ? "disposed" : "dropped");
    }
}

struct SleepCase {
    float seconds;
    float delta;
    int resumes;
};

void PrintTo(const SleepCase& c, std::ostream* os) {
    *os << "sleep " << c.seconds << " by " << c.delta;
}

class TaskletSleep : public ::testing::TestWithParam<SleepCase> {};

// The delta of the resume that starts the sleep does not count. A sleep of 1.0 by 0.25 therefore
// takes one resume to start and four to add up to 1.0, five in all.
TEST_P(TaskletSleep, EndsOnTheResumeInWhichTheLaterDeltasAddUpToTheDuration) {
    const SleepCase c = GetParam();
    Tasklet tasklet(Tasklet::Sleep(c.seconds));
    EXPECT_EQ(ResumesUntilFinished(tasklet, c.delta), c.resumes) << "sleep " << c.seconds;
}

// For 0.3 the sum is 0.25 after two resumes and 0.5 after three, so it ends on the third. Zero,
// negative and NaN durations end in the first resume. A zero delta adds nothing, so that case
// stops at the helper's limit.
INSTANTIATE_TEST_SUITE_P(Durations, TaskletSleep,
                         ::testing::Values(SleepCase{1.0f, 0.25f, 5}, SleepCase{0.5f, 0.25f, 3},
                                           SleepCase{0.3f, 0.25f, 3}, SleepCase{0.0f, 0.25f, 1},
                                           SleepCase{-1.0f, 0.25f, 1},
                                           SleepCase{std::numeric_limits<float>::quiet_NaN(), 0.25f,
                                                     1},
                                           SleepCase{1.0f, 0.0f, 1000}));

Block YieldsNumber() {
    co_yield 5;
}

// Can be yielded because of its base class, but is neither a block nor an operation.
struct NotAnOperation : engine::Yieldable {};

Block YieldsForeignObject() {
    co_yield std::make_shared<NotAnOperation>();
}

// Puts the bad yield one level down, to show that an error in a child also leaves the Tasklet's
// Resume.
Block ParentOf(Block child) {
    co_yield child;
}

TEST(Tasklet, YieldingAValueThatIsNeitherNoneABlockNorAnOperationFailsTheResume) {
    for (Block block : {YieldsNumber(), YieldsForeignObject(), ParentOf(YieldsNumber())}) {
        Tasklet tasklet(block);
        try {
            tasklet.Resume(0.0f);
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            // The text is compared exactly, so the message and this test have to change together.
            EXPECT_STREQ(e.what(), "Return type is not ether an iterator or an operation");
        }
        // The Tasklet keeps the block that failed.
        EXPECT_FALSE(tasklet.Finished());
    }
}

Block ThrowsAfterAWait() {
    co_yield nullptr;
    throw std::runtime_error("boom");
}

Block ReadsDelta(std::vector<float>* seen) {
    for (;;) {
        seen->push_back(Tasklet::Delta());
        co_yield nullptr;
    }
}

// Reads Delta on both sides of a nested resume, which shows that the inner call puts the outer
// value back.
Block ResumesInner(Tasklet* inner, std::vector<float>* seen) {
    for (;;) {
        seen->push_back(Tasklet::Delta());
        inner->Resume(0.5f);
        seen->push_back(Tasklet::Delta());
        co_yield nullptr;
    }
}

TEST(Tasklet, DeltaIsThatOfTheInnermostResumeAndComesBackAfterEachResume) {
    std::vector<float> innerSeen;
    std::vector<float> outerSeen;
    Tasklet inner(ReadsDelta(&innerSeen));
    Tasklet outer(ResumesInner(&inner, &outerSeen));
    // Read instead of assumed to be zero, because a resume that failed earlier on this thread may
    // have left its delta behind.
    const float before = Tasklet::Delta();
    outer.Resume(0.25f);
    outer.Resume(0.125f);
    EXPECT_EQ(innerSeen, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(outerSeen, (std::vector<float>{0.25f, 0.25f, 0.125f, 0.125f}));
    EXPECT_EQ(Tasklet::Delta(), before);
}

TEST(Tasklet, DeltaHasOneValuePerThreadAndIsZeroOnAThreadThatNeverResumed) {
    std::vector<float> seen;
    Tasklet tasklet(ReadsDelta(&seen));
    // Starts at -1 so that the checks fail if the thread did not write the values.
    float onOtherThread = -1.0f;
    float otherAfterResume = -1.0f;
    std::thread other([&] {
        onOtherThread = Tasklet::Delta();
        tasklet.Resume(0.75f);
        otherAfterResume = Tasklet::Delta();
    });
    // The join must come before the checks, since the thread writes to these locals without a
    // lock.
    other.join();
    EXPECT_EQ(onOtherThread, 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.75f}));
    EXPECT_EQ(otherAfterResume, 0.0f);
}

TEST(Tasklet, AnErrorLeavesTheResumeWithDeltaStillSetAndTheBlockInPlace) {
    float afterError = -1.0f;
    bool finished = true;
    // Runs on its own thread for two reasons: Delta starts at zero there, and the 0.75 left behind
    // by the error cannot reach other tests.
    std::thread other([&] {
        Tasklet tasklet(ThrowsAfterAWait());
        tasklet.Resume(0.5f);
        EXPECT_EQ(Tasklet::Delta(), 0.0f);
        EXPECT_THROW(tasklet.Resume(0.75f), std::runtime_error);
        afterError = Tasklet::Delta();
        finished = tasklet.Finished();
    });
    other.join();
    EXPECT_EQ(afterError, 0.75f);
    EXPECT_FALSE(finished);
}

Block BecomesTarget(Trace* trace, Block target) {
    // Writes its entry when A is disposed, which shows whether that happens before or after the
    // target starts.
    Guard guard(trace, "A");
    trace->push_back("A");
    co_yield Tasklet::Become(target);
    trace->push_back("A went on");  // never: A is replaced
}

Block ParentOfBecome(Trace* trace, Block child) {
    trace->push_back("P");
    co_yield child;
    trace->push_back("P after");
}

TEST(Tasklet,
     BecomeUnderAParentDisposesTheYielderStartsTheTargetInTheSameStepAndReturnsToTheParent) {
    Trace trace;
    // A is replaced by B and not kept as B's parent. A is disposed before B starts, and when B
    // ends, control goes straight to P in that same step.
    Tasklet tasklet(ParentOfBecome(&trace, BecomesTarget(&trace, Waiter(&trace, "B", 1))));
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"P", "A", "dispose A", "B 0"}));
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"P", "A", "dispose A", "B 0", "B end", "P after"}));
    EXPECT_TRUE(tasklet.Finished());
}

// The name is taken by value so that the coroutine keeps its own copy; a reference to the caller's
// temporary string would dangle by the time the body runs.
Block GuardedLevel(Trace* trace, std::string name, Block child) {
    Guard guard(trace, name);
    if (child) {
        co_yield child;
    } else {
        for (;;) co_yield nullptr;
    }
}

TEST(Tasklet, DisposingAThreeDeepTaskletDisposesTheCurrentBlockFirstThenItsParentsInnermostFirst) {
    Trace trace;
    Tasklet tasklet(GuardedLevel(
        &trace, "outer", GuardedLevel(&trace, "middle", GuardedLevel(&trace, "inner", nullptr))));
    // The guards exist only once the bodies have started, so this resume is needed to enter all
    // three levels.
    tasklet.Resume(0.0f);
    EXPECT_TRUE(trace.empty());
    tasklet.Dispose();
    EXPECT_EQ(trace, (Trace{"dispose inner", "dispose middle", "dispose outer"}));
    EXPECT_TRUE(tasklet.Finished());
    tasklet.Dispose();  // nothing left
    EXPECT_EQ(trace.size(), 3u);
}

// Takes a pointer to a pointer because the block has to be created before the Tasklet that will
// own it; the test fills in the address before the first resume.
Block DisposesOwnTasklet(Trace* trace, Tasklet** self) {
    Guard guard(trace, "self");
    co_yield nullptr;
    (*self)->Dispose();
    // The body is still executing here, so its frame cannot be destroyed yet. Disposal takes
    // effect at the yield below.
    trace->push_back("still running");
    co_yield nullptr;
    trace->push_back("never");
}

TEST(Tasklet, ABlockThatDisposesItsOwnTaskletEndsAtItsNextYield) {
    Trace trace;
    Tasklet* self = nullptr;
    Tasklet tasklet(DisposesOwnTasklet(&trace, &self));
    self = &tasklet;
    tasklet.Resume(0.0f);
    // The second resume runs past the Dispose call to the next yield, where the guard is
    // destroyed. That is why "still running" comes before "dispose self".
    tasklet.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"still running", "dispose self"}));
    EXPECT_TRUE(tasklet.Finished());
}

}  // namespace
