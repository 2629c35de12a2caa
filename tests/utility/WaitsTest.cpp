/*
 * Exercises the wait cache, the standard wait instruction, the main-thread queue and the
 * frame-rate benchmark by stepping the engine with chosen time steps. Coroutines and queued
 * actions record what ran in local variables, and the tests compare these after each step. The
 * fixture resets the services around each test, so cached waits and queued work start empty. The
 * step sizes decide the outcomes, so changing one means working out the expected frame again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "utility/singletons/Benchmarker.h"
#include "utility/singletons/MainThreadDispatcher.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/WaitForStandardInstruction.h"
#include "utility/singletons/Yielders.h"

using namespace QuillbeamGames;
using engine::LogLevel;

namespace {

class WaitsTest : public testing_support::UtilityEngineTest {};

// Records one entry, gives up control until a later frame, then records the second. The strings
// are taken by value so that they live in the coroutine's frame, while the vector must outlive the
// routine.
engine::Block AppendStep(std::vector<std::string>* out, std::string first, std::string second) {
    out->push_back(first);
    co_yield nullptr;
    out->push_back(second);
}

// Sets the flag once the wait has ended. The shared pointer parameter keeps the instruction alive
// while the coroutine is suspended.
engine::Block WaitThenMark(std::shared_ptr<WaitForStandardInstruction> wait, bool* done) {
    co_yield engine::Block::From(wait);
    *done = true;
}

}  // namespace

TEST_F(WaitsTest, SecondsWaitsAreSharedForDurationsWithinTheTolerance) {
    struct Case {
        float a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.5f, true}, {0.5f, 0.500001f, true}, {0.5f, 0.6f, false}, {2.0f, 2.0f, true}};
    for (const auto& c : cases) {
        // Without this, an entry cached by an earlier row could answer for the current one, for
        // example the 0.5 from the first row.
        Yielders::ClearSecondsWaits();
        auto a = Yielders::GetSecondsWait(c.a);
        auto b = Yielders::GetSecondsWait(c.b);
        EXPECT_EQ(a == b, c.same) << c.a << " vs " << c.b;
        EXPECT_FLOAT_EQ(a->seconds(), c.a);
    }
}

TEST_F(WaitsTest, DisabledCachingMakesANewWaitEveryTime) {
    // The flag is static, so the test turns it back on and then checks that sharing resumes.
    Yielders::Enabled = false;
    EXPECT_NE(Yielders::GetSecondsWait(0.5f), Yielders::GetSecondsWait(0.5f));
    EXPECT_NE(Yielders::EndOfFrame(), Yielders::EndOfFrame());
    EXPECT_NE(Yielders::FixedStep(), Yielders::FixedStep());
    Yielders::Enabled = true;
    EXPECT_EQ(Yielders::EndOfFrame(), Yielders::EndOfFrame());
    EXPECT_EQ(Yielders::FixedStep(), Yielders::FixedStep());
}

// Realtime waits stay separate even with caching on and equal durations.
TEST_F(WaitsTest, RealtimeWaitsAreNeverShared) {
    EXPECT_NE(Yielders::GetRealtimeSecondsWait(1.0f), Yielders::GetRealtimeSecondsWait(1.0f));
}

TEST_F(WaitsTest, ClearingTheCacheMakesNewSecondsWaits) {
    auto before = Yielders::GetSecondsWait(1.0f);
    Yielders::ClearSecondsWaits();
    EXPECT_NE(Yielders::GetSecondsWait(1.0f), before);
}

TEST_F(WaitsTest, StandardInstructionIsPendingUntilItsSecondsHavePassed) {
    // Given no host, the instruction runs on the RoutineManager instance. It is already pending
    // here, before the waiting routine below starts.
    auto wait = std::make_shared<WaitForStandardInstruction>(Yielders::GetSecondsWait(0.5f));
    EXPECT_EQ(wait->host(), RoutineManager::Instance());
    EXPECT_TRUE(wait->keepWaiting());
    bool done = false;
    RoutineManager::Instance()->StartCoroutine(WaitThenMark(wait, &done));
    // Three steps make 0.375 s, short of 0.5. Eighths are exact in binary, so the fourth step
    // reaches 0.5 without rounding error.
    E().StepFrames(3, 0.125f);
    EXPECT_TRUE(wait->keepWaiting());
    EXPECT_FALSE(done);
    E().Step(0.125f);  // 0.5 s of game time since the wait began
    EXPECT_FALSE(wait->keepWaiting());
    // The waiting routine gets one more step to notice that the instruction has ended.
    E().Step(0.125f);
    EXPECT_TRUE(done);
}

TEST_F(WaitsTest, StandardInstructionEndsWhenItsHostIsDestroyed) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    // Ten seconds is far longer than the 0.1 s stepped below, so the wait can end there only
    // through the loss of its host.
    WaitForStandardInstruction wait(host, Yielders::GetSecondsWait(10.0f));
    EXPECT_TRUE(wait.keepWaiting());
    engine::EngineObject::Destroy(host->gameObject());
    // Destruction is given a step to take effect before the wait is checked.
    E().Step(0.1f);
    EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(WaitsTest, StandardInstructionWithoutHostIsRefused) {
    EXPECT_THROW(WaitForStandardInstruction(nullptr, Yielders::EndOfFrame()), std::logic_error);
}

TEST_F(WaitsTest, ActionsQueuedFromAWorkerRunInOrderInTheNextDrain) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    E().Step(1.0f / 60);  // the dispatcher has started
    std::vector<std::string> ran;
    std::thread worker([&] {
        // The index is captured by value because the actions run after the loop has finished, when
        // a reference to it would dangle.
        for (int i = 1; i <= 3; ++i)
            dispatcher->Enqueue([&ran, i] { ran.push_back("action " + std::to_string(i)); });
    });
    // Joining first makes the checks below free of races and shows that queueing alone runs
    // nothing, on either thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 3u);
    E().Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"action 1", "action 2", "action 3"}));
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(WaitsTest, WorkQueuedDuringTheDrainRunsInTheSameFrame) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    std::vector<std::string> ran;
    dispatcher->Enqueue([&] {
        ran.push_back("outer");
        // The inner action is added while the outer one is running, so the drain has to look at
        // the queue again after each action and not at a snapshot taken at its start.
        dispatcher->Enqueue([&] { ran.push_back("inner"); });
    });
    E().Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(WaitsTest, FailingActionIsLoggedAndTheDrainGoesOn) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    bool after = false;
    // The exception must stay inside the drain: if it escaped, the second action would not run in
    // this step.
    dispatcher->Enqueue([] { throw std::runtime_error("upload failed"); });
    dispatcher->Enqueue([&] { after = true; });
    E().Step(1.0f / 60);
    EXPECT_TRUE(log.sink->Contains("upload failed", LogLevel::Error));
    EXPECT_TRUE(after);
}

TEST_F(WaitsTest, QueuedRoutineStartsInTheDrainAndGoesOnInLaterFrames) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    std::vector<std::string> ran;
    dispatcher->Enqueue(AppendStep(&ran, "first", "second"));
    EXPECT_TRUE(ran.empty());
    // The drain runs the routine up to its first yield, and the part after it waits for the next
    // frame.
    E().Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    E().Step(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(WaitsTest, BenchmarkCountsFramesOverTheSampleTime) {
    // A value no real rate can have, so it shows that the callback has not run yet.
    float reported = -1;
    E().Step(0.25f);
    Benchmarker::Instance()->StarBenchmark(2, [&](float fps) { reported = fps; });
    EXPECT_TRUE(log.sink->Contains("BenchMark Start", LogLevel::Error));
    // Seven steps make 1.75 s, still below the 2 s sample. The eighth completes it, and 8 frames /
    // 2 s gives 4.
    E().StepFrames(7, 0.25f);
    EXPECT_FLOAT_EQ(reported, -1);
    E().Step(0.25f);  // 2 s have passed: 8 frames were counted
    EXPECT_FLOAT_EQ(reported, 4.0f);
    EXPECT_TRUE(log.sink->Contains("BenchMark Done", LogLevel::Error));
    EXPECT_TRUE(log.sink->Contains("平均FPS :4", LogLevel::Error));
}

TEST_F(WaitsTest, BenchmarkWithoutSampleTimeReportsZeroRatherThanNaN) {
    float reported = -1;
    // With no sample time the callback runs inside the call, before any step. Dividing zero frames
    // by zero seconds would give NaN, so zero is reported instead.
    Benchmarker::Instance()->StarBenchmark(0, [&](float fps) { reported = fps; });
    EXPECT_FLOAT_EQ(reported, 0.0f);
}
