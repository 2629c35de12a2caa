/*
 * Pins down how an Executor steps its entries and when it lets them go. A pass runs from the
 * highest index to the lowest, leaves entries added meanwhile for the next pass, and removes
 * finished ones only after the stepping is done. Several tests change the executor from inside an
 * entry's own step, since that is where indices and lifetimes can go wrong. Named records the
 * order of steps in a trace, and CountingResumable records the deltas it was given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "TestBlocks.h"
#include "kestrel/Executor.h"
#include "kestrel/ExecutorExtensions.h"
#include "kestrel/Tasklet.h"

namespace {

using Dunmere::Kestrel::Executor;
using Dunmere::Kestrel::ExecutorExtensions;
using Dunmere::Kestrel::IResumable;
using Dunmere::Kestrel::Tasklet;
using kestrel_test::CountingResumable;
using kestrel_test::Trace;

// A resumable that writes its name when stepped and then runs an optional action.
class Named : public IResumable {
  public:
    // A negative step count, the default, makes an entry that never finishes, so it leaves the
    // executor only when something removes it.
    Named(Trace* trace, std::string name, int steps = -1, std::function<void()> onResume = {})
        : m_trace(trace),
          m_name(std::move(name)),
          m_steps(steps),
          m_onResume(std::move(onResume)) {}
    bool Finished() const override { return m_steps >= 0 && m_done >= m_steps; }
    void Resume(float) override {
        // Counted before the action runs, so an entry with one step already reports Finished while
        // its action executes.
        ++m_done;
        m_trace->push_back(m_name);
        // This has to stay the last statement: the action may remove this very object from its
        // executor, and no member is touched afterwards.
        if (m_onResume) m_onResume();
    }

  private:
    Trace* m_trace;
    std::string m_name;
    int m_steps;
    int m_done = 0;
    std::function<void()> m_onResume;
};

TEST(Executor, StepsTheLastAddedFirstAndLeavesWhatIsAddedDuringAPassForTheNext) {
    Trace trace;
    Executor executor;
    auto d = std::make_shared<Named>(&trace, "D");
    bool added = false;
    executor.Add(std::make_shared<Named>(&trace, "A"));
    executor.Add(std::make_shared<Named>(&trace, "B", -1, [&] {
        // The flag limits B to one addition; otherwise each later pass would add D again.
        if (!added) executor.Add(d);
        added = true;
    }));
    executor.Add(std::make_shared<Named>(&trace, "C"));
    executor.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"C", "B", "A"}));
    trace.clear();
    executor.Resume(0.0f);
    // D was appended at index 3, so the second pass starts with it.
    EXPECT_EQ(trace, (Trace{"D", "C", "B", "A"}));
}

TEST(Executor, PassesTheDeltaToEveryEntry) {
    Executor executor;
    auto a = std::make_shared<CountingResumable>(-1);
    auto b = std::make_shared<CountingResumable>(-1);
    executor.Add(a);
    executor.Add(b);
    executor.Resume(0.5f);
    executor.Resume(0.25f);
    EXPECT_EQ(a->deltas, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(b->deltas, (std::vector<float>{0.5f, 0.25f}));
}

TEST(Executor, DropsEntriesThatAreFinishedAfterAPassIncludingThoseAddedFinishedDuringIt) {
    Executor executor;
    EXPECT_TRUE(executor.Finished());
    EXPECT_TRUE(executor.Empty());

    // A null block gives a Tasklet that is finished from the start, yet it still counts as an
    // entry. The executor reports Finished only when it holds no entries, so it takes a pass to
    // clear this one.
    auto blockless = ExecutorExtensions::Add(executor, nullptr);
    EXPECT_EQ(executor.Count(), 1u);
    EXPECT_TRUE(blockless->Finished());
    EXPECT_FALSE(executor.Finished());
    executor.Resume(0.0f);
    EXPECT_EQ(executor.Count(), 0u);

    Trace trace;
    auto lateFinished = std::make_shared<CountingResumable>(0);
    // The first pass steps "twice", then "once", whose action appends lateFinished at index 2.
    // That entry gets no step, but the removal after the pass covers it too, so only "twice" is
    // left with one step to go.
    executor.Add(std::make_shared<Named>(&trace, "once", 1, [&] { executor.Add(lateFinished); }));
    executor.Add(std::make_shared<Named>(&trace, "twice", 2));
    executor.Resume(0.0f);
    EXPECT_EQ(executor.Count(), 1u);  // "once" and the finished late entry are gone
    EXPECT_TRUE(lateFinished->deltas.empty());
    executor.Resume(0.0f);
    EXPECT_TRUE(executor.Finished());
    EXPECT_EQ(trace, (Trace{"twice", "once", "twice"}));
}

TEST(Executor, AddWrapsTheBlockInATaskletThatTheNextPassSteps) {
    Executor executor;
    Trace trace;
    auto tasklet = ExecutorExtensions::Add(executor, kestrel_test::Waiter(&trace, "w", 1));
    ASSERT_EQ(executor.Count(), 1u);
    // The caller gets the same Tasklet that the executor holds, so it can watch Finished from
    // outside.
    EXPECT_EQ(*executor.begin(), tasklet);
    EXPECT_TRUE(trace.empty());
    executor.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"w 0"}));
    // One wait takes two resumes: the first reaches the wait, the second runs to the end and the
    // same pass drops the Tasklet.
    executor.Resume(0.0f);
    EXPECT_TRUE(tasklet->Finished());
    EXPECT_TRUE(executor.Finished());
}

TEST(Executor, CollectionOperationsKeepInsertionOrderAndAllowDuplicates) {
    Executor executor;
    auto a = std::make_shared<CountingResumable>(-1);
    auto b = std::make_shared<CountingResumable>(-1);
    auto missing = std::make_shared<CountingResumable>(-1);
    executor.Add(a);
    executor.Add(b);
    executor.Add(a);
    EXPECT_FALSE(executor.IsReadOnly());
    EXPECT_EQ(executor.Count(), 3u);
    EXPECT_TRUE(executor.Contains(b));
    EXPECT_FALSE(executor.Contains(missing));
    EXPECT_EQ(std::vector<Executor::Entry>(executor.begin(), executor.end()),
              (std::vector<Executor::Entry>{a, b, a}));

    std::vector<Executor::Entry> array(4);
    // Three entries copied from index 1 fill slots 1 to 3 and leave slot 0 null. Starting at index
    // 2 would need five slots, so the next copy throws.
    executor.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<Executor::Entry>{nullptr, a, b, a}));
    EXPECT_THROW(executor.CopyTo(array, 2), std::out_of_range);

    EXPECT_TRUE(executor.Remove(a));  // the first equal entry only
    EXPECT_EQ(std::vector<Executor::Entry>(executor.begin(), executor.end()),
              (std::vector<Executor::Entry>{b, a}));
    EXPECT_FALSE(executor.Remove(missing));
    executor.Clear();
    EXPECT_EQ(executor.Count(), 0u);
    EXPECT_TRUE(executor.Finished());
}

TEST(Executor, APassWhoseEntriesRemoveEntriesSkipsIndicesThatNoLongerExist) {
    Trace trace;
    Executor executor;
    auto a = std::make_shared<Named>(&trace, "A");
    auto b = std::make_shared<Named>(&trace, "B");
    // Declared before it is assigned because the lambda captures the variable by reference and
    // uses it only once the pass runs.
    std::shared_ptr<IResumable> c;
    c = std::make_shared<Named>(&trace, "C", -1, [&] {
        // Removes every other entry and itself, then drops the last outside reference to itself.
        executor.Remove(a);
        executor.Remove(b);
        executor.Remove(c);
        a.reset();
        b.reset();
        c.reset();
    });
    executor.Add(a);
    executor.Add(b);
    executor.Add(c);
    // C sits at index 2 and is stepped first. Its action empties the executor, so indices 1 and 0
    // must be checked again before use. No local refers to C any more either, so the pass itself
    // has to hold a reference until C's Resume returns.
    executor.Resume(0.0f);
    EXPECT_EQ(trace, (Trace{"C"}));
    EXPECT_TRUE(executor.Finished());
}

TEST(Executor, AnEntryThatClearsItsExecutorEndsThePassSafely) {
    Trace trace;
    Executor executor;
    executor.Add(std::make_shared<Named>(&trace, "A"));
    executor.Add(std::make_shared<Named>(&trace, "B", -1, [&] { executor.Clear(); }));
    executor.Add(std::make_shared<Named>(&trace, "C"));
    executor.Resume(0.0f);
    // B clears the list from index 1, so index 0 is gone when the pass gets there and A is not
    // stepped.
    EXPECT_EQ(trace, (Trace{"C", "B"}));
    EXPECT_TRUE(executor.Finished());
}

engine::Block Fails() {
    throw std::runtime_error("entry failed");
    // Unreachable, but it makes the function a coroutine, so the throw happens when the block is
    // resumed and not when Fails is called.
    co_return;
}

TEST(Executor, AnErrorInAnEntryLeavesThePassWithTheRestUnsteppedAndNothingRemoved) {
    Trace trace;
    Executor executor;
    executor.Add(std::make_shared<Named>(&trace, "A"));
    ExecutorExtensions::Add(executor, Fails());
    executor.Add(std::make_shared<Named>(&trace, "C", 1));
    // C at index 2 is stepped and finishes, the block at index 1 throws, and A at index 0 is not
    // reached. The error also skips the removal at the end of the pass.
    EXPECT_THROW(executor.Resume(0.0f), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"C"}));
    EXPECT_EQ(executor.Count(), 3u);  // C finished but stays until a pass completes
}

TEST(Executor, AnExecutorInsideAnotherIsDroppedAfterTheFirstOuterPassInWhichItIsEmpty) {
    Executor outer;
    auto inner = std::make_shared<Executor>();
    auto work = std::make_shared<CountingResumable>(2);
    inner->Add(work);
    outer.Add(inner);
    outer.Resume(0.0f);
    EXPECT_EQ(outer.Count(), 1u);
    // The second outer pass gives work its last step. The inner executor drops it within that
    // pass, so it is already empty when the outer one looks for finished entries.
    outer.Resume(0.0f);
    EXPECT_TRUE(inner->Finished());
    EXPECT_TRUE(outer.Finished());
    EXPECT_EQ(work->deltas.size(), 2u);
}

}  // namespace
