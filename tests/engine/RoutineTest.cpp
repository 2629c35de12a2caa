/*
 * Checks when coroutines started on a component run, by noting their steps together with the
 * number of the frame. The fixture puts a Host on an object in a fresh scene; the tests start
 * coroutines on it and step the engine by hand. What runs inside the start call is noted as frame
 * 0 and the first step is frame 1, so "next@1" means the line ran in the first frame after the
 * start.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class Host : public Behaviour {};

struct Trace {
    std::vector<std::string> lines;
    // Add reads the frame number through this pointer, so it must be set before a coroutine makes
    // its first step; the fixture's constructor does that.
    Engine* engine;
    void Add(const std::string& s) {
        lines.push_back(s + "@" + std::to_string(engine->frameCount()));
    }
};

Block Waits(Trace* t) {
    t->Add("start");
    co_yield nullptr;
    t->Add("next");
    co_yield std::make_shared<WaitForSeconds>(0.05f);
    t->Add("seconds");
    co_yield std::make_shared<WaitForEndOfFrame>();
    t->Add("endOfFrame");
}

Block Child(Trace* t) {
    t->Add("child");
    co_yield nullptr;
    t->Add("child done");
}

Block Parent(Trace* t) {
    // Yielding another Block suspends the parent until that block has ended; the parent then goes
    // on in the same frame.
    co_yield Child(t);
    t->Add("parent after child");
}

// Counts its resumptions: 1 from the start call itself, then one per frame, so two frames later
// *steps is 3.
Block Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

Block Thrower() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Block RealSeconds(Trace* t) {
    co_yield std::make_shared<WaitForSecondsRealtime>(0.03f);
    t->Add("real");
}

Block WaitOther(Trace* t, std::shared_ptr<Routine> other) {
    co_yield other;
    t->Add("other ended");
}

class Routines : public EngineTest {
  protected:
    Routines() {
        trace.engine = eng.get();
        Scene* s = E().CreateScene("S");
        host = GameObject::Create("Host", s)->AddComponent<Host>();
    }
    Trace trace;
    Host* host = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCallAndWaitsFollowTheFrames) {
    host->StartCoroutine(Waits(&trace));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"start@0"}));
    // 0.02 s frames: the 0.05 s wait yielded in frame 1 ends when frames 2..4 add up to it.
    E().StepFrames(5, 0.02f);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"start@0", "next@1", "seconds@4", "endOfFrame@4"}));
}

TEST_F(Routines, NestedBlocksRunToTheirEndBeforeTheParentGoesOn) {
    host->StartCoroutine(Parent(&trace));
    E().Step(0.02f);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"child@0", "child done@1", "parent after child@1"}));
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    E().SetTimeScale(0);
    host->StartCoroutine(RealSeconds(&trace));
    // Scaled time stands still, so only unscaled time can end the 0.03 s wait: the 0.02 s after
    // frame 1 are too short, the 0.04 s after frame 2 are enough.
    E().StepFrames(2, 0.02f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"real@2"}));
}

TEST_F(Routines, ARoutineCanWaitForAnother) {
    auto child = host->StartCoroutine(Child(&trace));
    host->StartCoroutine(WaitOther(&trace, child));
    E().StepFrames(3, 0.02f);
    // The waiter goes on in the frame in which the routine it waits for ends.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"child@0", "child done@1", "other ended@1"}));
}

TEST_F(Routines, RoutinesStopWithTheirHostDeactivatedOrDestroyed) {
    int steps = 0;
    auto r = host->StartCoroutine(Forever(&steps));
    E().StepFrames(2);
    EXPECT_EQ(steps, 3);
    host->gameObject()->SetActive(false);
    // Deactivating ends the routine at once, with no frame in between, and an inactive host starts
    // none: StartCoroutine gives null and logs an error.
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(host->StartCoroutine(Forever(&steps)), nullptr);
    EXPECT_TRUE(log.sink->Contains("inactive", LogLevel::Error));
    host->gameObject()->SetActive(true);
    auto r2 = host->StartCoroutine(Forever(&steps));
    EngineObject::Destroy(host->gameObject());
    E().StepFrames(2);
    EXPECT_TRUE(r2->IsDone());
}

TEST_F(Routines, AnExceptionEndsThatRoutineOnlyAndIsLogged) {
    int steps = 0;
    auto bad = host->StartCoroutine(Thrower());
    auto good = host->StartCoroutine(Forever(&steps));
    E().StepFrames(2);
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(good->IsDone());
    // One step from the start call and one from each of the two frames: the exception thrown in
    // frame 1 cost the other routine nothing.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(log.sink->Contains("std::runtime_error: routine failed", LogLevel::Error));
}

}  // namespace
