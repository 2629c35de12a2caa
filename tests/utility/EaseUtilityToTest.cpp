/*
 * Drives the tweens made by EaseUtility::To frame by frame and records what they report. A tween
 * is a lazy routine: it runs when RoutineManager starts it or when a test calls MoveNext, and it
 * advances by the frame delta of GlobalTimer. That is why tests that advance a tween first call
 * RunTimer, so that the delta is already set. The callbacks write into locals of the test by
 * reference, so those must outlive the tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilityEngineFixture.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/utilitys/EaseUtilityTo.h"

using namespace QuillbeamGames;

namespace {

// What a tween reported in each frame; "done" marks the completion callback.
struct Reports {
    // Starts with one empty frame, which collects what is reported before the first NextFrame and
    // keeps frames.back() valid.
    std::vector<std::vector<std::string>> frames{{}};
    void Value(float v) { frames.back().push_back(Text(v)); }
    void Done() { frames.back().push_back("done"); }
    void NextFrame() { frames.emplace_back(); }
    static std::string Text(float v) {
        char buffer[32];
        // The %g format drops trailing zeros, so 10.0 is recorded as "10" and 4.375 keeps its
        // digits.
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }
};

class EaseUtilityToTest : public testing_support::UtilityEngineTest {
  protected:
    // The timer service exists and its frame delta is `delta`.
    void RunTimer(float delta) {
        // Creating the service is not enough: its delta reads 0 until a frame has run, and a tween
        // would not advance. A failed ASSERT here leaves this helper but not the calling test.
        GlobalTimer::Instance();
        E().Step(delta);
        ASSERT_FLOAT_EQ(GlobalTimer::deltaTime(), delta);
    }
    void Steps(Reports& reports, int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            // The new entry is opened before stepping so that the reports of a step land in its
            // own entry, and a silent step leaves an empty one.
            reports.NextFrame();
            E().Step(delta);
        }
    }
};

using Frames = std::vector<std::vector<std::string>>;

}  // namespace

TEST_F(EaseUtilityToTest, DelayedQuadEaseOutTweenReportsOnceAFrameThenTheEndWithItsCompletion) {
    RunTimer(0.25f);
    Reports r;
    auto tween = EaseUtility::To(
        0.0f, 10.0f, 1.0f, EaseStyle::QuadEaseOut, [&](float v) { r.Value(v); }, [&] { r.Done(); },
        0.5f);
    // The first report comes from this call, before any step. The delay then takes two steps of
    // 0.25, the second of which already reports elapsed time 0. After that come 10 * (1 - 0.75^2)
    // = 4.375, 7.5 and 9.375, then the end together with "done".
    RoutineManager::Instance()->StartCoroutine(tween);
    Steps(r, 7, 0.25f);
    EXPECT_EQ(r.frames,
              (Frames{{"0"}, {}, {"0"}, {"4.375"}, {"7.5"}, {"9.375"}, {"10", "done"}, {}}));
}

TEST_F(EaseUtilityToTest, ZeroDurationTweenCompletesWithinItsFirstStep) {
    RunTimer(0.25f);
    Reports r;
    auto tween = EaseUtility::To(
        0.0f, 10.0f, 0.0f, EaseStyle::Linear, [&](float v) { r.Value(v); }, [&] { r.Done(); });
    // One MoveNext does everything: start, end and completion, with no division by the zero
    // duration and no further frame.
    EXPECT_FALSE(tween.MoveNext());
    EXPECT_EQ(r.frames, (Frames{{"0", "10", "done"}}));
}

TEST_F(EaseUtilityToTest, CreatingATweenRunsNothing) {
    int calls = 0;
    auto tween = EaseUtility::To(0.0f, 1.0f, 1.0f, EaseStyle::Linear, [&](float) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(EaseUtilityToTest, LastReportIsExactlyTheEndForEveryStyleThatMissesOrOvershootsIt) {
    // Steps of 0.1 do not divide the duration 0.35, so the last frame jumps past the end. The
    // final report must still be exactly 7, where ExpoEaseIn's own formula would give 2 + 5 *
    // 0.999 = 6.995.
    RunTimer(0.1f);
    for (EaseStyle style : {EaseStyle::ExpoEaseIn, EaseStyle::BackEaseOut,
                            EaseStyle::ElasticEaseOut, EaseStyle::BounceEaseIn}) {
        float last = -1;
        bool done = false;
        auto tween = EaseUtility::To(
            2.0f, 7.0f, 0.35f, style, [&](float v) { last = v; }, [&] { done = true; });
        // The tween is advanced by hand, without the routine host; the engine step between calls
        // supplies the next delta.
        while (tween.MoveNext()) {
            E().Step(0.1f);
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(last, 7.0f) << static_cast<int>(style);
    }
}

TEST_F(EaseUtilityToTest, VectorTweenEasesEveryComponentWithTheSameFraction) {
    RunTimer(0.5f);
    std::vector<engine::Vector3> seen;
    auto tween =
        EaseUtility::To(engine::Vector3{0, 10, -4}, engine::Vector3{4, 20, 0}, 1.0f,
                        EaseStyle::QuadEaseOut, [&](engine::Vector3 v) { seen.push_back(v); });
    // With no delay, both the start report and the one for elapsed time 0 happen inside this call,
    // hence two equal first entries.
    RoutineManager::Instance()->StartCoroutine(tween);
    E().StepFrames(2, 0.5f);
    // The start, the eased value at elapsed 0 in the same step, half time, the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (engine::Vector3{0, 10, -4}));
    EXPECT_EQ(seen[1], (engine::Vector3{0, 10, -4}));
    EXPECT_FLOAT_EQ(seen[2].x, 3.0f);  // 0.75 of the way at half time
    EXPECT_FLOAT_EQ(seen[2].y, 17.5f);
    EXPECT_FLOAT_EQ(seen[2].z, -1.0f);
    EXPECT_EQ(seen[3], (engine::Vector3{4, 20, 0}));
}

TEST_F(EaseUtilityToTest, StoppedTweenKeepsItsLastReportAndCallsNothing) {
    RunTimer(0.25f);
    float last = -1;
    bool done = false;
    auto routine = RoutineManager::Instance()->StartCoroutine(EaseUtility::To(
        0.0f, 1.0f, 1.0f, EaseStyle::Linear, [&](float v) { last = v; }, [&] { done = true; }));
    E().Step(0.25f);
    routine->Stop();
    // Ten frames are 2.5 seconds, well beyond the duration of 1, so a tween still running would
    // have reached its end and completed.
    E().StepFrames(10, 0.25f);
    EXPECT_FLOAT_EQ(last, 0.25f);
    EXPECT_FALSE(done);
}

TEST_F(EaseUtilityToTest, ProgressionTaskRunsFromZeroToOneOnTheRoutineHost) {
    RunTimer(0.25f);
    std::vector<float> seen;
    // The style is passed as an integer here, not as an EaseStyle. Two zeros come from the start
    // and four values from the four steps.
    auto routine = RoutineManager::Instance()->ProgressionTask(
        1.0f, [&](float v) { seen.push_back(v); }, static_cast<int>(EaseStyle::Linear));
    ASSERT_NE(routine, nullptr);
    E().StepFrames(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0, 0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(routine->IsDone());
}
