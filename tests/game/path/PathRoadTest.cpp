/*
 * Checks how a path road is built from its start and end records, shown, put to sleep and sent
 * back to its pool. Init turns the records into line points, cached on the road, and returns the
 * note agents that lie along it. Tick then places the road by the run's clock, shapes the drawn
 * line from the cached points and recovers the road once its time is over. The schedule tests add
 * waiting roads to a PathRoadSchedule, which wakes them shortly before they show. Tests that tick
 * a road call StartGameApp first, because a road without a run counts as due to go back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/RunObjectsFixture.h"
#include "game/notes/NoteAgent_Path.h"
#include "game/path/PathRoadSchedule.h"

namespace {

using Game::PathNoteData;
using Game::PathRoad;
using Game::PathStat;

// Radians per degree. The records hold their angles in radians, while the cases below are written
// in degrees.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

class PathRoadTest : public game_test::RunObjectsTest {
  protected:
    // Builds the template on first use and keeps it, so the roads of one test are copies of the
    // same template. The pool test relies on this to get a recovered road back.
    PathRoad* TakeRoad() {
        if (!roadTemplate) roadTemplate = MakeRoadTemplate();
        auto* road = QuillbeamGames::ObjectPoolManager::GetObject<PathRoad>(
            roadTemplate, engine::Vector3::Zero(), engine::Quaternion::Identity(), nullptr);
        return road;
    }
    PathRoad* roadTemplate = nullptr;
};

// Both records sit at angle 0 on a circle of radius 5, so x stays 5 and only z grows. One second
// spans 25 / 1.5 = 16.67 units, and the nine points cut it into eight steps of about 2.08.
TEST_F(PathRoadTest,
       TwoRecordsAtOneAngleASecondApartGetSevenPointsBetweenAndANoteEveryTenthOfASecond) {
    auto* road = TakeRoad();  // show time 1.5: far = 16.67
    auto agents = road->Init(
        {PathNoteData{4.0f, 0.0f, PathStat::Start}, PathNoteData{5.0f, 0.0f, PathStat::End}});
    ASSERT_EQ(road->linePositionCache.size(), 9u);
    for (size_t i = 0; i < road->linePositionCache.size(); ++i) {
        const auto& p = road->linePositionCache[i];
        EXPECT_NEAR(p.x, 5.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, 25.0f / 1.5f * static_cast<float>(i) / 8.0f, 1e-3f);
    }
    EXPECT_EQ(road->lineRenderer->positionCount(), 9);
    ASSERT_EQ(agents.size(), 11u);  // 0.0 .. 0.9 along the road, then the end note
    // The walk stops at 4.9 and the end note alone stands at 5.0, so the last beat is not judged
    // twice.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(agents[i]->beatTime, 4.0f + 0.1f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(agents[i]->isLast, false);
        EXPECT_NEAR(agents[i]->destinationPos.x, 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(agents[i]->destinationPos.z, 0.0f);
    }
    EXPECT_TRUE(agents.front()->isFirst);
    EXPECT_TRUE(agents.back()->isLast);
    EXPECT_FALSE(agents.back()->isFirst);
    EXPECT_FLOAT_EQ(agents.back()->beatTime, 5.0f);
    EXPECT_EQ(agents.back()->parentPathRoad.Get(), road);
}

// The arc is cut into pieces of at most ten degrees, and the inner points are one fewer than the
// pieces: 35 degrees gives four pieces and three points. Exactly 10 degrees is still a single
// piece.
TEST_F(PathRoadTest, NeighboursOnOnePlaneGetOnePointPerStartedTenDegrees) {
    struct Case {
        float degrees;
        size_t between;
    };
    for (const Case& c : {Case{35.0f, 3}, Case{10.0f, 0}, Case{20.0f, 1}, Case{0.0f, 0}}) {
        std::vector<engine::Vector3> points = {
            {5.0f, 0.0f, 0.0f},
            {5.0f * std::cos(c.degrees * kDeg), 5.0f * std::sin(c.degrees * kDeg), 0.0f}};
        auto smoothed = PathRoad::SmoothPoints(points);
        ASSERT_EQ(smoothed.size(), 2 + c.between) << c.degrees;
        for (size_t i = 1; i + 1 < smoothed.size(); ++i) {
            // The points are spread evenly by angle: for 35 degrees they lie at 8.75, 17.5 and
            // 26.25.
            float expected = c.degrees * static_cast<float>(i) / static_cast<float>(c.between + 1);
            EXPECT_NEAR(std::atan2(smoothed[i].y, smoothed[i].x) / kDeg, expected, 1e-3f);
            // The radius shows that the points follow the arc. The middle of a straight chord over
            // 35 degrees would lie at only about 4.77.
            EXPECT_NEAR(std::hypot(smoothed[i].x, smoothed[i].y), 5.0f, 1e-4f);
        }
    }
}

// With both records at 2.0 the road has no length to walk, so the end note has to carry both
// marks.
TEST_F(PathRoadTest, ARoadOfOneBeatHasOnlyItsEndNoteMarkedFirstAndLast) {
    auto* road = TakeRoad();
    auto agents = road->Init(
        {PathNoteData{2.0f, 1.0f, PathStat::Start}, PathNoteData{2.0f, 1.0f, PathStat::End}});
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_TRUE(agents[0]->isFirst);
    EXPECT_TRUE(agents[0]->isLast);
    EXPECT_NEAR(agents[0]->destinationPos.x, 5.0f * std::cos(1.0f), 1e-4f);
}

// A step of zero or less would never carry the walk to the end of the road, so it has to stop
// after the start note. Each Init returns only its own notes, which is why the same road can be
// used again here.
TEST_F(PathRoadTest, ASpacingOfZeroOrAShowTimeOfZeroEndsTheNoteWalk) {
    auto* road = TakeRoad();
    road->spawnTimeInterval = 0.0f;
    auto agents = road->Init(
        {PathNoteData{1.0f, 0.0f, PathStat::Start}, PathNoteData{3.0f, 0.5f, PathStat::End}});
    EXPECT_EQ(agents.size(), 2u);  // the start and the end
    road->spawnTimeInterval = -0.1f;
    EXPECT_EQ(road->Init({PathNoteData{1.0f, 0.0f, PathStat::Start},
                          PathNoteData{3.0f, 0.5f, PathStat::End}})
                  .size(),
              2u);
    // With a show time of zero not even the start note is made, although the spacing is valid
    // again.
    run->note_minShowTime = 0.0f;
    road->spawnTimeInterval = 0.1f;
    EXPECT_EQ(road->Init({PathNoteData{1.0f, 0.0f, PathStat::Start},
                          PathNoteData{3.0f, 0.5f, PathStat::End}})
                  .size(),
              1u);
}

TEST_F(PathRoadTest, ARoadGoesBackOneSecondAfterItsLastRecordOrWhenNoRunIsOn) {
    auto* app = StartGameApp();
    auto* road = TakeRoad();
    road->Init(
        {PathNoteData{2.0f, 0.0f, PathStat::Start}, PathNoteData{3.0f, 0.0f, PathStat::End}});
    SetClock(4.0f);
    // The limit itself still belongs to the road: 3.0 + 1.0 = 4.0 keeps it, and only a later clock
    // releases it.
    EXPECT_FALSE(road->IsShouldDestroy());
    SetClock(4.01f);
    EXPECT_TRUE(road->IsShouldDestroy());
    road->Tick();
    EXPECT_FALSE(road->gameObject()->activeSelf());
    SetClock(2.5f);
    // The answer follows the clock even though the road is already in its pool. At 2.5 the time
    // gives no reason to go back, so the next result comes from the absent controller alone.
    EXPECT_FALSE(road->IsShouldDestroy());
    run->SetApplicationController(nullptr);  // no run on
    EXPECT_TRUE(road->IsShouldDestroy());
    run->SetApplicationController(app);
}

TEST_F(PathRoadTest, TheFarPartLiesOnTheCentreLineAndWidensByTheCurveAsItNears) {
    auto* app = StartGameApp();
    (void)app;
    auto* road = TakeRoad();
    // This is the road's own show time and decides when it appears. The speed still comes from the
    // run's 1.5 s, so the two differ here on purpose.
    road->minShowTime = 1.0f;
    road->Init(
        {PathNoteData{2.0f, 0.0f, PathStat::Start}, PathNoteData{4.0f, 0.0f, PathStat::End}});
    SetClock(0.5f);  // 1.5 s ahead: hidden
    road->Tick();
    EXPECT_FALSE(road->viewRoot->activeSelf());
    SetClock(1.5f);  // the first record 0.5 s ahead: shown, z = 0.5 * far
    road->Tick();
    EXPECT_TRUE(road->viewRoot->activeSelf());
    const float far = 25.0f / 1.5f;
    EXPECT_NEAR(road->transform()->position().z, 0.5f * far, 1e-3f);
    const auto& shown = road->lineRenderer->positions();
    ASSERT_EQ(shown.size(), road->linePositionCache.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        // k falls from 1 at the rider to 0 at the distance covered in one second. The first point
        // is half that far away, so k = 0.5 and x = 2.5; points farther out give a negative k and
        // stay on the centre line.
        float k = 1.0f - (0.5f * far + road->linePositionCache[i].z) / (far * 1.0f);
        float expected =
            k < 0 ? 0.0f : road->linePositionCache[i].x * k;  // the default curve is y = x
        EXPECT_NEAR(shown[i].x, expected, 1e-3f) << i;
        // Only the sideways position is squeezed. The depth has to stay as cached, or the line
        // would no longer match the beats.
        EXPECT_FLOAT_EQ(shown[i].z, road->linePositionCache[i].z);
    }
    EXPECT_FLOAT_EQ(shown.back().x, 0.0f);
    EXPECT_NEAR(shown.front().x, 5.0f * 0.5f, 1e-3f);
}

}  // namespace

namespace {

class PathRoadScheduleTest : public PathRoadTest {
  protected:
    PathRoad* RoadAt(float first, float last) {
        auto* road = TakeRoad();
        road->Init(
            {PathNoteData{first, 0.0f, PathStat::Start}, PathNoteData{last, 0.5f, PathStat::End}});
        return road;
    }
    // Dormant is a state apart from activeSelf, and a road in its pool must be inactive without
    // being dormant.
    static bool Asleep(const PathRoad* road) { return road->gameObject()->isDormant(); }
    Game::PathRoadSchedule schedule;
};

// Two equal roads run side by side and only one is scheduled. Comparing them in every frame
// catches a wake-up that comes even one frame too late.
TEST_F(PathRoadScheduleTest, AScheduledRoadShowsInTheSameFrameAsOneLeftAwakeAndSleepsUntilThen) {
    StartGameApp();
    auto* awake = RoadAt(2.0f, 3.0f);
    auto* sleeper = RoadAt(2.0f, 3.0f);
    schedule.Add(sleeper);
    constexpr float dt = 1.0f / 60.0f;
    float clock = Game::MainGamePlayData::kClockBeforeLeadIn;
    int framesAsleep = 0, framesShown = 0;
    for (int frame = 0; frame < 9 * 60; ++frame) {  // to 4.8 s on the clock
        // The schedule steps before the frame on the clock of the frame before, as on the run's
        // executor; the clock waits a few frames before the lead-in, then runs.
        schedule.Step(clock, dt);
        clock = frame < 10
                    ? Game::MainGamePlayData::kClockBeforeLeadIn
                    : Game::MainGamePlayData::preWaitingTime + static_cast<float>(frame - 10) * dt;
        SetClock(clock);
        E().Step(dt);
        // Exact equality is meant here and for z: both roads compute from the same clock, so
        // sleeping may leave no trace.
        ASSERT_EQ(sleeper->viewRoot->activeSelf(), awake->viewRoot->activeSelf())
            << "frame " << frame;
        ASSERT_EQ(sleeper->transform()->position().z, awake->transform()->position().z)
            << "frame " << frame;
        if (Asleep(sleeper)) ++framesAsleep;
        if (sleeper->viewRoot->activeSelf()) ++framesShown;
        EXPECT_FALSE(Asleep(awake));
    }
    EXPECT_GT(framesAsleep, 60);  // from its first frame to a second before its show time (0.5 s)
    EXPECT_GT(framesShown, 60);
    EXPECT_EQ(schedule.waitingCount(), 0);
    EXPECT_FALSE(awake->gameObject()->activeSelf());  // both went back a second after their end
    EXPECT_FALSE(sleeper->gameObject()->activeSelf());
}

// The show times are 28, -2 and 8, and the roads are added out of that order. A road wakes once
// its show time is no later than the clock plus one second plus three frames. Step returns whether
// roads are still waiting.
TEST_F(PathRoadScheduleTest,
       RoadsWakeInTheOrderOfTheirShowTimesAndTheClockBeforeTheLeadInCountsAsItsStart) {
    StartGameApp();
    SetClock(Game::MainGamePlayData::kClockBeforeLeadIn);
    auto* late = RoadAt(30.0f, 31.0f);
    auto* early = RoadAt(0.0f, 1.0f);  // shows from 0 - 2 = -2
    auto* middle = RoadAt(10.0f, 11.0f);
    for (auto* road : {late, early, middle}) {
        road->minShowTime = 2.0f;
        schedule.Add(road);
        // Falling asleep happens in the road's own Tick, and only after Add; a road that was not
        // added keeps ticking.
        road->Tick();  // waiting: hides its view and falls asleep
        EXPECT_TRUE(Asleep(road));
        EXPECT_FALSE(road->viewRoot->activeSelf());
    }
    // Before the lead-in the clock is far below every road's time, but it jumps to -3 next.
    EXPECT_TRUE(schedule.Step(Game::MainGamePlayData::kClockBeforeLeadIn, 1.0f / 60.0f));
    // Counted from -3, the lead reaches -3 + 1 + 0.05 = -1.95, just past this road's -2.
    EXPECT_FALSE(Asleep(early));
    EXPECT_TRUE(Asleep(middle));
    EXPECT_EQ(schedule.waitingCount(), 2);
    EXPECT_TRUE(schedule.Step(6.8f, 1.0f / 60.0f));  // 8 - (6.8 + 1 + 3/60) > 0
    EXPECT_TRUE(Asleep(middle));
    EXPECT_TRUE(schedule.Step(7.0f, 1.0f / 60.0f));
    // 7.0 + 1 + 0.05 = 8.05 has passed the show time of 8.
    EXPECT_FALSE(Asleep(middle));
    EXPECT_TRUE(Asleep(late));
    // A woken road does not fall asleep again when it waits once more (a continue moves the clock
    // back), and a long frame widens the lead.
    middle->Tick();
    // Step takes its time as an argument, so the run's clock still stands before the lead-in and
    // this tick finds the road waiting again.
    EXPECT_FALSE(Asleep(middle));
    EXPECT_FALSE(schedule.Step(20.0f, 3.0f));  // 28 <= 20 + 1 + 9
    EXPECT_FALSE(Asleep(late));
}

// Recovering a sleeping road has to clear both its sleep and its scheduled state, or its next use
// would begin with the old ones.
TEST_F(PathRoadScheduleTest, ARoadGoingBackToItsPoolWakesAndIsNotAsleepWhenTakenAgain) {
    StartGameApp();
    SetClock(0.0f);
    auto* road = RoadAt(30.0f, 31.0f);
    schedule.Add(road);
    road->Tick();
    ASSERT_TRUE(Asleep(road));
    road->RecoverSelf();
    EXPECT_FALSE(Asleep(road));
    // Idle copies are taken first in, first out: the road comes back after the pool's others.
    PathRoad* again = nullptr;
    // The number of tries is bounded, so a pool that never hands the road back fails the test
    // instead of looping forever.
    for (int i = 0; i < 4 && again != road; ++i) again = RoadAt(40.0f, 41.0f);
    ASSERT_EQ(again, road);
    again->Tick();
    // The road waits again, with its first record at 40 and the clock at 0, but it was not added
    // this time, so its tick must leave it awake.
    EXPECT_FALSE(Asleep(again));
}

}  // namespace
