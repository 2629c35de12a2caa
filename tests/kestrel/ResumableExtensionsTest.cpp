/*
 * Tests the blocks that step a resumable from inside another Tasklet: Join until it finishes,
 * TimedJoin until it finishes or time runs out, and JoinWhile as long as a condition holds. A
 * joining Tasklet is resumed with a fixed delta, and the tests compare its own number of steps
 * with the deltas the resumable received. The two counts differ when the join ends without
 * stepping anything.
 */
#include <gtest/gtest.h>

#include "TestBlocks.h"
#include "kestrel/ResumableExtensions.h"
#include "kestrel/Tasklet.h"

namespace {

using Dunmere::Kestrel::ResumableExtensions;
using Dunmere::Kestrel::Tasklet;
using kestrel_test::CountingResumable;

// The limit keeps a join that fails to end from hanging the test; the count then shows up as a
// mismatch.
int ResumesUntilFinished(Tasklet& tasklet, float delta, int limit = 100) {
    int resumes = 0;
    while (!tasklet.Finished() && resumes < limit) {
        tasklet.Resume(delta);
        ++resumes;
    }
    return resumes;
}

struct JoinCase {
    const char* name;
    int resumableSteps;  // < 0: never finishes
    float waitTime;      // TimedJoin only; < 0: plain Join
    int expectedSteps;   // steps of the joining Tasklet
    // Counts the deltas the resumable received, which is 0 when the join ends before stepping it.
    int expectedResumes;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.name;
}

class Join : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Join, StepsTheResumableWithDeltaUntilItEnds) {
    const JoinCase c = GetParam();
    auto resumable = std::make_shared<CountingResumable>(c.resumableSteps);
    // Negative zero is not less than zero, so a waitTime of -0.0f selects TimedJoin, not Join.
    Tasklet tasklet(c.waitTime < 0 ? ResumableExtensions::Join(resumable)
                                   : ResumableExtensions::TimedJoin(resumable, c.waitTime));
    EXPECT_EQ(ResumesUntilFinished(tasklet, 0.25f), c.expectedSteps);
    EXPECT_EQ(static_cast<int>(resumable->deltas.size()), c.expectedResumes);
    for (float d : resumable->deltas) EXPECT_EQ(d, 0.25f);
}

// A join ends in the same step as the resumable's last one, so three steps take three, not four.
// Joining something already finished still costs one step, the one that starts the block. With a
// delta of 0.25, a wait of 1.0 runs out in the fifth step, and the resumable is stepped in all
// five.
INSTANTIATE_TEST_SUITE_P(Cases, Join,
                         ::testing::Values(JoinCase{"JoinOnFinished", 0, -1.0f, 1, 0},
                                           JoinCase{"JoinThreeSteps", 3, -1.0f, 3, 3},
                                           JoinCase{"JoinOneStep", 1, -1.0f, 1, 1},
                                           JoinCase{"TimedJoinZeroWait", -1, 0.0f, 1, 0},
                                           JoinCase{"TimedJoinNegativeWait", -1, -0.0f, 1, 0},
                                           JoinCase{"TimedJoinOnFinished", 0, 1.0f, 1, 0},
                                           JoinCase{"TimedJoinRunsOut", -1, 1.0f, 5, 5},
                                           JoinCase{"TimedJoinResumableEndsFirst", 2, 1.0f, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoinWhile, StepsWhileTheConditionHoldsAndNeverLooksAtFinished) {
    auto resumable = std::make_shared<CountingResumable>(0);  // finished from the start
    int asked = 0;
    // The first three answers are true and the fourth is false. That fourth question comes in the
    // third step, after the third resume, so no extra step is needed to end.
    Tasklet tasklet(ResumableExtensions::JoinWhile(resumable, [&] { return ++asked <= 3; }));
    EXPECT_EQ(ResumesUntilFinished(tasklet, 0.5f), 3);
    EXPECT_EQ(resumable->deltas, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

TEST(JoinWhile, EndsAtOnceWithoutSteppingWhenTheConditionIsFalse) {
    auto resumable = std::make_shared<CountingResumable>(-1);
    Tasklet tasklet(ResumableExtensions::JoinWhile(resumable, [] { return false; }));
    tasklet.Resume(0.5f);
    EXPECT_TRUE(tasklet.Finished());
    EXPECT_TRUE(resumable->deltas.empty());
}

TEST(Join, JoiningATaskletRunsItInsideTheJoiningSteps) {
    kestrel_test::Trace trace;
    auto inner = std::make_shared<Tasklet>(kestrel_test::Waiter(&trace, "inner", 2));
    Tasklet outer(ResumableExtensions::Join(inner));
    outer.Resume(0.0f);
    EXPECT_EQ(trace, (kestrel_test::Trace{"inner 0"}));
    // The inner block needs three resumes for its two waits. One was made above, and the outer
    // Tasklet ends together with the inner one in the last of the other two.
    EXPECT_EQ(ResumesUntilFinished(outer, 0.0f), 2);
    EXPECT_TRUE(inner->Finished());
}

}  // namespace
