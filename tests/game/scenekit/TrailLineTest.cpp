/*
 * Checks the trail a flying object draws through a LineRenderer. The trail keeps its points from
 * the head backwards. A tick moves the head to the object, lays a new point behind it once it has
 * moved far enough, cuts the tail at cutDistance and passes the points to the line. Still builds a
 * trail with drift and lag taken out, so that a one-second tick gives exact positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/scenekit/FlyingObjectTrailLineRenderer.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using engine::Vector3;
using Game::FlyingObjectTrailLineRenderer;

class TrailLineTest : public scenekit_test::SceneKitTest {
  protected:
    // A trail that neither drifts nor follows (lerpParam^60 underflows to 0 over a 1 s frame)
    // and lays no new points, so a frame only cuts.
    FlyingObjectTrailLineRenderer* Still(const std::vector<Vector3>& points) {
        // The object starts at the first point, so the head has nowhere to go and the given points
        // stay as they are until the cut. The list must not be empty, as front() is read here.
        auto* go = Sleeping("Comet", points.front());
        line = go->AddComponent<engine::LineRenderer>();
        auto* trail = go->AddComponent<FlyingObjectTrailLineRenderer>();
        trail->flyingDeltaSpeed = {0, 0, 0};
        trail->lerpParam = 0.0001f;
        // 100 is far more than the head moves in these tests, so no point is laid unless a test
        // lowers the value after the wake.
        trail->addPointDelta = 100.0f;
        trail->points = points;
        go->SetActive(true);
        return trail;
    }

    // Adds up the segments between neighbouring points; fewer than two points give 0.
    static float Length(const std::vector<Vector3>& points) {
        float sum = 0.0f;
        for (size_t i = 1; i < points.size(); ++i)
            sum += Vector3::Distance(points[i - 1], points[i]);
        return sum;
    }

    engine::LineRenderer* line = nullptr;
};

struct CutCase {
    const char* name;
    std::vector<Vector3> given;
    std::vector<Vector3> kept;
};

TEST_F(TrailLineTest, ATrailLongerThanCutDistanceIsCutAtExactlyThatLength) {
    // Still leaves cutDistance at its default, and these results rest on it being 10. Straight: 4
    // + 4 = 8 is used up, so the third segment is cut 2 in, at y = 10. Bent: 3 + 4 = 7 is used up,
    // which leaves 3 of the next segment, at (3, 7).
    const CutCase cases[] = {
        {"straight",
         {{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 12, 0}, {0, 16, 0}},
         {{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 10, 0}}},
        {"bent",
         {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 10, 0}, {3, 20, 0}},
         {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 7, 0}}},
        {"short", {{0, 0, 0}, {0, 3, 0}, {0, 6, 0}}, {{0, 0, 0}, {0, 3, 0}, {0, 6, 0}}},
    };
    for (const auto& c : cases) {
        auto* trail = Still(c.given);
        trail->Tick(1.0f);
        EXPECT_EQ(trail->points, c.kept) << c.name;
        EXPECT_EQ(line->positions(), c.kept) << c.name;
    }
    // Checks the table itself: the expected points of both cut trails really are 10 long.
    EXPECT_EQ(Length(cases[0].kept), 10.0f);
    EXPECT_EQ(Length(cases[1].kept), 10.0f);
}

TEST_F(TrailLineTest, TheHeadFollowsTheObjectAndANewPointIsLaidOnceItMovedFarEnough) {
    auto* trail = Still({{0, 0, 0}, {0, -1, 0}, {0, -2, 0}});
    // The head's move of about 1.414 is above 0.5, so a point is laid. The whole trail is then
    // about 2.414 long, well under the cut distance, so no point is lost.
    trail->addPointDelta = 0.5f;
    trail->transform()->SetLocalPosition({1, 0, 0});
    trail->Tick(1.0f);
    // The head moved sqrt(2) from the drawn second point (0, -1): it is laid again at index 1.
    const std::vector<Vector3> expected{{1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, -2, 0}};
    EXPECT_EQ(trail->points, expected);
}

TEST_F(TrailLineTest, ClearingLeavesNoPointsAndAnEmptyLine) {
    auto* trail = Still({{0, 0, 0}, {0, 3, 0}, {0, 6, 0}});
    // The tick draws the line first, so the count of 0 below shows that clearing emptied it.
    trail->Tick(1.0f);
    trail->ClearAllPoints();
    EXPECT_TRUE(trail->points.empty());
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(TrailLineTest, DistancesNotAboveZeroAreLoggedAndReplacedWhenTheTrailWakes) {
    auto* go = Sleeping("BadTrail");
    auto* trail = go->AddComponent<FlyingObjectTrailLineRenderer>();
    // One value is negative and the other 0, so the check has to refuse both. Each is replaced and
    // logged on its own.
    trail->cutDistance = -2.0f;
    trail->addPointDelta = 0.0f;
    go->SetActive(true);
    EXPECT_EQ(trail->cutDistance, 10.0f);
    EXPECT_EQ(trail->addPointDelta, 0.1f);
    EXPECT_EQ(log.sink->Count("cutDistance of [BadTrail] must be above 0"), 1u);
    EXPECT_EQ(log.sink->Count("addPointDelta of [BadTrail] must be above 0"), 1u);
}

}  // namespace
