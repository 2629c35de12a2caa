/*
 * Pins down the stepping rules of MicroRoutineRunner, then its use by a controller, then the
 * format of the framework's log lines. Small coroutines append a label to a shared vector in each
 * step, so the order of the entries shows when the runner resumed whom. AddRoutine runs the first
 * step itself, and each later step comes from a call of Step or, with a controller, from a frame.
 * Tests often clear the vector after adding, to look at the passes alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ViewSystemFixture.h"
#include "engine/Behaviour.h"
#include "viewsystem/MicroRoutineRunner.h"
#include "viewsystem/ViewSystemLog.h"

namespace viewsystem_test {
namespace {

using ViewSystem::MicroRoutineHandle;
using ViewSystem::MicroRoutineRunner;

// Appends "<name><step>" for each step; ends after `steps` steps; throws in step `throwAt`.
engine::Block Counter(std::vector<std::string>* out, std::string name, int steps,
                      int throwAt = -1) {
    // The last step does not yield, so the routine ends in the same step as its last entry: with
    // steps = 1 it is over after its first step. The default throwAt of -1 matches no step, as i
    // starts at 1.
    for (int i = 1; i <= steps; ++i) {
        // Thrown before the entry is appended, so a failing step leaves no label behind.
        if (i == throwAt) throw std::runtime_error("step " + std::to_string(i) + " failed");
        out->push_back(name + std::to_string(i));
        if (i < steps) co_yield nullptr;
    }
}

engine::Block Spawner(MicroRoutineRunner* runner, std::vector<std::string>* out) {
    out->push_back("s1");
    co_yield nullptr;
    out->push_back("s2");
    runner->AddRoutine(Counter(out, "child", 3));
    co_yield nullptr;
}

// Takes a pointer to the handle because the target is added after this routine. The first step
// runs inside AddRoutine, when the handle is still null, so it is read in the second step.
engine::Block Remover(MicroRoutineRunner* runner, MicroRoutineHandle* target,
                      std::vector<std::string>* out) {
    out->push_back("r1");
    co_yield nullptr;
    out->push_back("r2");
    runner->RemoveRoutine(*target);
    co_yield nullptr;
    out->push_back("r3");
    co_yield nullptr;
}

// Runs a nested counter between two steps of its own.
engine::Block Parent(std::vector<std::string>* out) {
    out->push_back("p1");
    co_yield Counter(out, "n", 2);
    out->push_back("p2");
}

TEST(MicroRoutineRunner, AYieldedBlockRunsNestedToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    ASSERT_NE(runner.AddRoutine(Parent(&steps)), nullptr);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"p1", "n1"}));  // the child's first step is the same step
    runner.Step();
    // The child ends in this pass and its parent goes on in the same pass.
    EXPECT_EQ(steps, (std::vector<std::string>{"p1", "n1", "n2", "p2"}));
    EXPECT_TRUE(runner.IsEmpty());
}

TEST(MicroRoutineRunner, RunsTheFirstStepInsideAddAndLaterStepsInPasses) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    EXPECT_TRUE(runner.IsEmpty());
    auto handle = runner.AddRoutine(Counter(&steps, "a", 3));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"a1"}));
    runner.Step();
    EXPECT_EQ(steps.back(), "a2");
    runner.Step();
    EXPECT_EQ(steps.back(), "a3");
    EXPECT_TRUE(runner.IsEmpty());
}

TEST(MicroRoutineRunner, ARoutineThatEndsInItsFirstStepIsNotAdded) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    EXPECT_EQ(runner.AddRoutine(Counter(&steps, "a", 1)), nullptr);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_TRUE(runner.IsEmpty());
}

TEST(MicroRoutineRunner, AnExceptionOfTheFirstStepReachesTheCaller) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    // The first step runs on the caller's stack, so its exception leaves through AddRoutine
    // instead of going to the error callback, and the runner keeps nothing.
    EXPECT_THROW(runner.AddRoutine(Counter(&steps, "a", 3, 1)), std::runtime_error);
    EXPECT_TRUE(runner.IsEmpty());
}

TEST(MicroRoutineRunner, ARoutineAddedDuringAPassIsSteppedAgainInThatPass) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    runner.AddRoutine(Spawner(&runner, &steps));
    steps.clear();
    runner.Step();
    // child1 comes from the first step inside AddRoutine. The running pass then reaches the new
    // slot at the end and steps it once more, which gives child2.
    EXPECT_EQ(steps, (std::vector<std::string>{"s2", "child1", "child2"}));
    steps.clear();
    runner.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"child3"}));
}

TEST(MicroRoutineRunner, ARemovalDuringAPassOfALaterSlotStillStepsItOnceThenDropsIt) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    MicroRoutineHandle target;
    // Added first so that it holds the earlier slot; the target must come later in the pass for
    // this case to arise.
    runner.AddRoutine(Remover(&runner, &target, &steps));
    target = runner.AddRoutine(Counter(&steps, "t", 5));
    steps.clear();
    runner.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"r2", "t2"}));
    // The dropped target no longer counts once the pass is over; the one left is the Remover.
    EXPECT_EQ(runner.Count(), 1u);
    steps.clear();
    runner.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"r3"}));
}

TEST(MicroRoutineRunner, RemovingOutsideAPassIsImmediateAndIgnoresUnknownHandles) {
    std::vector<std::string> steps;
    MicroRoutineRunner runner(nullptr);
    auto handle = runner.AddRoutine(Counter(&steps, "a", 3));
    runner.RemoveRoutine(std::make_shared<ViewSystem::MicroRoutine>(engine::Block()));
    EXPECT_EQ(runner.Count(), 1u);
    runner.RemoveRoutine(handle);
    EXPECT_TRUE(runner.IsEmpty());
    runner.Step();
    EXPECT_EQ(steps.size(), 1u);
}

TEST(MicroRoutineRunner, AThrowingRoutineIsDroppedAndReportedOnceWhileTheOthersGoOn) {
    std::vector<std::string> steps;
    std::vector<std::string> errors;
    MicroRoutineRunner runner([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.push_back(ex.what());
        }
        throw std::logic_error("the callback itself fails");  // swallowed by the runner
    });
    runner.AddRoutine(Counter(&steps, "bad", 5, 3));
    runner.AddRoutine(Counter(&steps, "ok", 4));
    runner.Step();
    runner.Step();  // "bad" throws in its third step
    EXPECT_EQ(errors, (std::vector<std::string>{"step 3 failed"}));
    // "bad" took step 1 on being added, step 2 in the first pass and throws in the second. "ok"
    // sits behind it and still gets its third step in that same pass.
    EXPECT_EQ(steps.back(), "ok3");
    EXPECT_EQ(runner.Count(), 1u);
    runner.Step();
    EXPECT_EQ(steps.back(), "ok4");
    EXPECT_TRUE(runner.IsEmpty());
    EXPECT_EQ(errors.size(), 1u);
}

// Records the frame of its update.
class UpdateProbe : public engine::Behaviour {
  public:
    void Update() override { lastUpdateFrame = engine::Time::frameCount(); }
    int lastUpdateFrame = -1;
};

// Each entry pairs the frame in which the routine is stepped with the frame of the probe's last
// Update. The loop has no end of its own, so it gives one entry per step.
engine::Block FrameRecorder(UpdateProbe* probe, std::vector<std::pair<int, int>>* seen) {
    while (true) {
        seen->emplace_back(engine::Time::frameCount(), probe->lastUpdateFrame);
        co_yield nullptr;
    }
}

using ControllerRunner = ViewSystemTest;

TEST_F(ControllerRunner, TheControllerStepsItsRunnerAfterEveryFramesUpdate) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<UpdateProbe>();
    auto* controller = MakeBareController();
    std::vector<std::pair<int, int>> seen;
    controller->StartMicroRoutine(FrameRecorder(probe, &seen));
    ASSERT_EQ(seen.size(), 1u);  // the first step, inside the call
    Frame();
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    // Starts at 1 because entry 0 was made inside StartMicroRoutine, before a frame had run the
    // probe's Update.
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, static_cast<int>(i));
        EXPECT_EQ(seen[i].second, seen[i].first) << "the update of the same frame ran first";
    }
}

TEST_F(ControllerRunner, ARunOfTheControllerRunsAYieldedBlockOverTheFrames) {
    auto* controller = MakeBareController();
    std::vector<std::string> steps;
    controller->StartMicroRoutine(Parent(&steps));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"p1", "n1", "n2", "p2"}));
    EXPECT_TRUE(controller->microRoutineRunner()->IsEmpty());
}

TEST_F(ControllerRunner, AFailingRoutineOfTheControllerIsLoggedAsAnException) {
    auto* controller = MakeBareController();
    std::vector<std::string> steps;
    controller->StartMicroRoutine(Counter(&steps, "bad", 3, 2));
    Frame();
    EXPECT_EQ(CountLog("step 2 failed", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(controller->microRoutineRunner()->IsEmpty());
}

using FrameworkLog = ViewSystemTest;

TEST_F(FrameworkLog, LinesCarryThe45CharacterPrefix) {
    // The tags and the bracketed name take 16 + 3 + 13 + 4 + 8 = 44 characters; the closing space
    // makes 45, so messages can be appended directly.
    EXPECT_EQ(std::string(ViewSystem::ViewSystemLog::viewsystemloghead).size(), 45u);
    log.sink->Clear();
    ViewSystem::ViewSystemLog::LogWarning("abc");
    auto warnings = log.sink->Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "<color=darkblue><b>[View System]</b></color> abc");
}

TEST_F(FrameworkLog, EachLevelGoesToItsOwnLevelAndAnAbsentMessageGivesThePrefixAlone) {
    log.sink->Clear();
    ViewSystem::ViewSystemLog::Log(nullptr);
    ViewSystem::ViewSystemLog::LogError("e");
    auto entries = log.sink->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[0].message, ViewSystem::ViewSystemLog::viewsystemloghead);
    EXPECT_EQ(entries[1].level, engine::LogLevel::Error);
}

TEST_F(FrameworkLog, ALineCarriesTheLocationOfTheFrameworkCallNotOfTheFacade) {
    log.sink->Clear();
    // The logging call must stay on the line right after this one. Anything put between them, even
    // a comment, makes the expected line number wrong.
    const unsigned line = __LINE__ + 1;
    ViewSystem::ViewSystemLog::LogWarning("where");
    auto entries = log.sink->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].location.line(), line);
    EXPECT_NE(std::string(entries[0].location.file_name()).find("MicroRoutineRunnerTest.cpp"),
              std::string::npos);
}

}  // namespace
}  // namespace viewsystem_test
