/*
 * Checks two effects that throw an object outwards in a burst and then pull it to a target. A test
 * starts a trace, steps the engine in frames of 0.05 s until the routine is done and looks at
 * position, scale and end callback. TraceBehaviour coins are taken from the object pool and go
 * back to it when they end, while UI_CurrencyTrace objects are created directly and stay active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/effects/UI_CurrencyTrace.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

using namespace QuillbeamGames;
using engine::Quaternion;
using engine::Vector3;

namespace {

class TraceTest : public testing_support::UtilityEngineTest {
  protected:
    TraceTest() {
        // A fixed random state makes the burst directions the same in each run.
        engine::Random::InitState(11);
        E().RegisterScene("Run", [](engine::Scene&) {});
        E().LoadScene("Run");
        canvas = engine::GameObject::Create("ParticleCanvas");
        coinTemplate = E().CreateTemplate("FlyCoin")->AddComponent<TraceBehaviour>();
        E().Step(kFrame);  // the frame delta is kFrame from here on
    }

    // The scale is set again because a finished trace leaves it at zero, and the pool may hand out
    // a coin that has already flown.
    TraceBehaviour* TakeCoin(const Vector3& at) {
        auto* coin = ObjectPoolManager::GetObject<TraceBehaviour>(
            coinTemplate, at, Quaternion::Identity(), canvas->transform());
        coin->transform()->SetLocalScale(Vector3::One());
        return coin;
    }

    // Filled inside the end callback, because by the time the routine is done the coin has gone
    // back to the pool.
    struct Ends {
        int calls = 0;
        bool wasInUse = false;
        Vector3 at;
    };

    // Steps frames until the routine ends; returns the number of frames stepped.
    int RunToEnd(const std::shared_ptr<engine::Routine>& routine, int limit = 1000) {
        // The limit keeps a trace that does not end from hanging the run: it stops after 1000
        // frames, 50 s of engine time.
        int frames = 0;
        while (!routine->IsDone() && frames < limit) {
            E().Step(kFrame);
            ++frames;
        }
        return frames;
    }

    static constexpr float kFrame = 0.05f;
    engine::GameObject* canvas = nullptr;
    TraceBehaviour* coinTemplate = nullptr;
};

}  // namespace

TEST_F(TraceTest, EndedTraceIsIdleAtTheTargetWithScaleZeroAfterOneEndCall) {
    TraceBehaviour* coin = TakeCoin({0, 0, 0});
    const Vector3 target{100, 50, 0};
    Ends ends;
    nObjectPool* pool = ObjectPoolManager::GetObjectPool(coinTemplate);
    auto routine = coin->StartTrace(target, [&](engine::GameObject* go, Vector3 at) {
        ++ends.calls;
        ends.at = at;
        // The callback must come before the coin is given back, so the pool still counts it as
        // used here and counts 0 afterwards.
        ends.wasInUse = go == coin->gameObject() && pool->UsingCount() == 1;
    });
    // RunToEnd dereferences the routine, so a null one has to stop the test first.
    ASSERT_NE(routine, nullptr);
    RunToEnd(routine);
    EXPECT_EQ(ends.calls, 1);
    EXPECT_TRUE(ends.wasInUse);
    EXPECT_EQ(ends.at, target);
    EXPECT_EQ(pool->UsingCount(), 0);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(coin->transform()->position(), target);
    EXPECT_EQ(coin->transform()->localScale(), Vector3::Zero());
}

TEST_F(TraceTest, FarTargetIsReachedOnlyThroughTheHomingTimeLimit) {
    TraceBehaviour* coin = TakeCoin({0, 0, 0});
    // Out of reach: at most 200 units of burst and 1500 of homing leave at least 1300 to go when
    // the time is up.
    const Vector3 target{3000, 0, 0};
    std::vector<Vector3> positions;
    auto routine = coin->StartTrace(target, nullptr);
    while (!routine->IsDone()) {
        // Recorded before each step, so entry k is the position after k frames. The position after
        // the last step, the jump, is not in the list.
        positions.push_back(coin->transform()->position());
        E().Step(kFrame);
    }
    // 1 s of burst (20 frames) and 1 s of homing (20 frames), then the jump.
    ASSERT_EQ(positions.size(), 40u);
    // Entry 19 and not 20: StartTrace already runs the routine's first step, so the twentieth
    // frame is the first of the homing.
    const Vector3 burstEnd = positions[19];
    EXPECT_LE(burstEnd.Magnitude(), 200.0f + 1e-3f);
    // The homing flies in a straight line, so the distance between its ends is the way flown: one
    // frame from entry 19 to 20 and 19 more to entry 39.
    const float flown = Vector3::Distance(positions[20], positions.back()) +
                        Vector3::Distance(positions[19], positions[20]);
    EXPECT_NEAR(flown, 1500.0f, 0.5f);  // 20 homing frames of 75 units
    EXPECT_GT(Vector3::Distance(positions.back(), target), 1000.0f);
    EXPECT_EQ(coin->transform()->position(), target);
}

TEST_F(TraceTest, TargetWithinRangeOfTheBurstEndEndsInTheFirstHomingFrame) {
    // Set on the template before the coin is taken from it. Without force the burst ends where it
    // began, 0.03 units from the target.
    coinTemplate->explodeForceRandomRange = {0, 0};
    TraceBehaviour* coin = TakeCoin({10, 10, 0});
    int ends = 0;
    auto routine = coin->StartTrace({10.03f, 10, 0}, [&](engine::GameObject*, Vector3) { ++ends; });
    EXPECT_EQ(RunToEnd(routine), 20);  // the 20 burst frames; the homing ends in the 20th
    EXPECT_EQ(ends, 1);
}

TEST_F(TraceTest, ZeroScatterSkipsTheBurstAndHomesFromTheStartFrame) {
    // Without a burst, StartTrace goes straight on to the homing.
    coinTemplate->scatterDuration = 0;
    TraceBehaviour* coin = TakeCoin({0, 0, 0});
    auto routine = coin->StartTrace({30, 0, 0}, nullptr);
    // The first homing step ran inside StartTrace: 1500 * 0.05 = 75 units reach the target.
    EXPECT_EQ(coin->transform()->position(), (Vector3{30, 0, 0}));
    // The coin is already at the target, but the routine needs one more frame to finish.
    EXPECT_EQ(RunToEnd(routine), 1);
}

TEST_F(TraceTest, TraceGoesOnWhileItsObjectIsInactive) {
    TraceBehaviour* coin = TakeCoin({0, 0, 0});
    int ends = 0;
    auto routine = coin->StartTrace({5, 0, 0}, [&](engine::GameObject*, Vector3) { ++ends; });
    // Deactivating the object must not stop the routine, or the end callback would be lost.
    coin->gameObject()->SetActive(false);
    RunToEnd(routine);
    EXPECT_EQ(ends, 1);
}

TEST_F(TraceTest, CurrencyTraceOnTheSpherePlaneBurstsWithinItsDistanceInXAndYOnly) {
    auto* holder = engine::GameObject::Create("Coin");
    auto* image = holder->AddComponent<engine::Image>();
    auto* trace = holder->AddComponent<UI_CurrencyTrace>();
    // The image has to be linked first, as SetCurrencyImage passes the sprite name on to it.
    trace->currencyImage.Reset(image);
    trace->SetCurrencyImage("coin_gold");
    EXPECT_EQ(image->m_sprite, "coin_gold");
    trace->explodeShape = UI_CurrencyTrace::ExplodeShape::OnSpherePlane;
    trace->explodeTime = 0.5f;
    trace->suckTime = 0.5f;
    // The offset is random, so several rounds are flown. The object is reused and ends each round
    // at the target, so its position is set back every time.
    for (int round = 0; round < 5; ++round) {
        const Vector3 start{1, 2, 3};
        holder->transform()->SetPosition(start);
        bool ended = false;
        auto routine = trace->StartTrace({50, 60, 70}, [&] { ended = true; });
        E().StepFrames(10, kFrame);  // the burst of 0.5 s is over
        const Vector3 burst = holder->transform()->position() - start;
        EXPECT_LE(std::hypot(burst.x, burst.y), trace->explodeDistance + 1e-4f);
        // The burst stays in the plane of the start, whose z is 3 and not 0, so a lost start depth
        // would show.
        EXPECT_FLOAT_EQ(burst.z, 0.0f);
        RunToEnd(routine);
        EXPECT_TRUE(ended);
        EXPECT_EQ(holder->transform()->position(), (Vector3{50, 60, 70}));
        EXPECT_TRUE(holder->activeSelf());  // it does not give itself back
    }
}

TEST_F(TraceTest, CurrencyTraceOffsetsFollowTheirShape) {
    auto* trace = engine::GameObject::Create("Coin")->AddComponent<UI_CurrencyTrace>();
    trace->explodeDistance = 2.0f;
    using S = UI_CurrencyTrace::ExplodeShape;
    for (S shape : {S::InsideCircle, S::InsideSphere, S::OnSpherePlane}) {
        trace->explodeShape = shape;
        // Offsets are drawn at random; fifty draws for each shape make one outside the limit
        // likely to show.
        for (int i = 0; i < 50; ++i) {
            const Vector3 o = trace->GetRandomExplodeOffset();
            EXPECT_EQ(o.z, 0.0f);
            EXPECT_LE(std::hypot(o.x, o.y), 2.0f + 1e-4f);
        }
    }
    // A value without a shape of its own gives no offset instead of an undefined one.
    trace->explodeShape = static_cast<S>(7);
    EXPECT_EQ(trace->GetRandomExplodeOffset(), Vector3::Zero());
}
