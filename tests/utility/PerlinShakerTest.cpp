/*
 * Tests the noise function and the shaker that uses it to move a transform around its resting
 * place. A shake runs as a routine: its first step happens inside the call that starts it, and
 * each engine step then advances it until the routine reports that it is done. The tests step the
 * engine by fixed deltas and compare the position with home. The random generator is seeded, so
 * two recordings can be compared frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "utility/components/PerlinShaker.h"
#include "utility/utilitys/EaseUtility.h"
#include "utility/utilitys/PerlinNoise.h"

using namespace QuillbeamGames;
using engine::Vector3;

namespace {

class PerlinShakerTest : public testing_support::UtilityEngineTest {
  protected:
    PerlinShakerTest() {
        // A fixed seed makes each run of a test shake in the same way.
        engine::Random::InitState(7);
        target = engine::GameObject::Create("Camera")->transform();
        target->SetPosition(home);
    }

    // The offset from home after each frame of a shake, run to its end.
    std::vector<Vector3> Record(EaseStyle style, float duration, float delta) {
        E().Step(delta);  // the first step of a shake uses the current frame's delta
        // Seeding again right before the shake gives every recording the same random values,
        // whatever was drawn earlier. Without it, two recordings could not be compared.
        engine::Random::InitState(7);
        target->SetPosition(home);
        std::vector<Vector3> offsets;
        auto routine =
            PerlinShaker::ShakePosition(target, {1, 2, 3}, duration, 1.0f, false, false, style);
        // The shake has already moved the target once at this point, so entry 0 belongs to one
        // elapsed delta and not to time zero.
        offsets.push_back(target->position() - home);
        while (!routine->IsDone()) {
            E().Step(delta);
            offsets.push_back(target->position() - home);
        }
        return offsets;
    }

    // Offsets are added to and subtracted from coordinates of up to 30, which leaves small
    // rounding errors, so an exact comparison would be too strict.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }

    const Vector3 home{10, 20, 30};
    engine::Transform* target = nullptr;
};

}  // namespace

TEST_F(PerlinShakerTest, NoiseIsHalfAtLatticePointsSmoothAndSpread) {
    EXPECT_FLOAT_EQ(PerlinNoise::Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(PerlinNoise::Sample(3, -7), 0.5f);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Samples run from -9.95 to 9.95 in steps of 0.1. The shift by 0.05 keeps them off the
            // whole numbers, where the noise is 0.5 and would say nothing about its spread.
            const float x = -10 + i * 0.1f + 0.05f, y = -10 + j * 0.1f + 0.05f;
            const float v = PerlinNoise::Sample(x, y);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            // Smoothness: a step of 0.001 must change the value by less than 0.01.
            EXPECT_LT(std::fabs(PerlinNoise::Sample(x + 0.001f, y) - v), 0.01f);
        }
    }
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
}

TEST_F(PerlinShakerTest, ZeroDurationShakeChangesNothingAndEndsAtOnce) {
    auto routine = PerlinShaker::ShakePosition(target, {5, 5, 5}, 0.0f, 1.0f);
    EXPECT_TRUE(routine->IsDone());
    EXPECT_EQ(target->position(), home);
}

TEST_F(PerlinShakerTest, ShakeStaysWithinItsMagnitudeAndRemovesItsOffsetAtTheEnd) {
    auto offsets = Record(EaseStyle::QuadEaseOut, 1.0f, 0.05f);
    ASSERT_GT(offsets.size(), 10u);
    bool moved = false;
    for (const auto& o : offsets) {
        // The limits 1, 2 and 3 are the magnitudes Record passes for each axis, with a little room
        // for rounding.
        EXPECT_LE(std::fabs(o.x), 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(o.y), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(o.z), 3.0f + 1e-4f);
        if (o.SqrMagnitude() > 1e-4f) moved = true;
    }
    // Without this, a shake that never moved the target would pass all the limits above.
    EXPECT_TRUE(moved);
    ExpectNear(offsets.back(), Vector3::Zero());
}

TEST_F(PerlinShakerTest, TwoShakesAddUpAndOthersMovesSurviveThem) {
    PerlinShaker::ShakePosition(target, {1, 1, 1}, 0.5f, 2.0f);
    auto longer = PerlinShaker::ShakePosition(target, {2, 2, 2}, 1.0f, 3.0f);
    E().StepFrames(5, 0.05f);
    // Moves the target while both shakes are running. The move survives only if each shake takes
    // back its own offset and does not restore a remembered position.
    target->SetPosition(target->position() + Vector3{0, 5, 0});
    while (!longer->IsDone()) E().Step(0.05f);
    ExpectNear(target->position(), home + Vector3{0, 5, 0});
}

TEST_F(PerlinShakerTest, AmplitudeFadesByTheGivenStyle) {
    auto quad = Record(EaseStyle::QuadEaseOut, 1.0f, 0.125f);
    auto sine = Record(EaseStyle::SineEaseOut, 1.0f, 0.125f);
    ASSERT_EQ(quad.size(), sine.size());
    // The same seeds give the same noise; only the strength r * ease(r) differs.
    int compared = 0;
    // The last entry is left out because the offset has been removed by then.
    for (size_t i = 0; i + 1 < quad.size(); ++i) {
        // The remaining fraction after frame i, counting the first step: 0.875 for i = 0, then
        // 0.75, down to 0.125 for i = 6.
        const float r = 1.0f - 0.125f * static_cast<float>(i + 1);
        // The ratio is meaningless where the noise is close to zero. The z axis has the largest
        // magnitude, so fewer frames are lost this way.
        if (r <= 0 || std::fabs(quad[i].z) < 1e-3f) continue;
        // Noise, magnitude and the factor r are equal in both recordings and cancel out, which
        // leaves the ratio of the two easing curves.
        const float expected = EaseUtility::EasedLerp(0, 1, r, EaseStyle::SineEaseOut) /
                               EaseUtility::EasedLerp(0, 1, r, EaseStyle::QuadEaseOut);
        EXPECT_NEAR(sine[i].z / quad[i].z, expected, 1e-3f) << "frame " << i;
        ++compared;
    }
    // Guards against a pass in which nearly every frame was skipped.
    EXPECT_GE(compared, 4);
}

TEST_F(PerlinShakerTest, IgnoringTimeScaleUsesTheUnscaledDelta) {
    // With a time scale of 0 the scaled delta is 0, so the first shake cannot advance. The second
    // gets 20 * 0.05 = 1 second, twice its duration.
    E().SetTimeScale(0);
    auto scaled = PerlinShaker::ShakePosition(target, {1, 1, 1}, 0.5f, 1.0f);
    auto unscaled = PerlinShaker::ShakePosition(target, {1, 1, 1}, 0.5f, 1.0f, false, true);
    E().StepFrames(20, 0.05f);
    EXPECT_FALSE(scaled->IsDone());
    EXPECT_TRUE(unscaled->IsDone());
}

TEST_F(PerlinShakerTest, ShakeOfADestroyedTransformEnds) {
    // The duration of 5 seconds is far longer than the two frames stepped below, so the routine
    // can only have ended because its target is gone.
    auto routine = PerlinShaker::ShakePosition(target, {1, 1, 1}, 5.0f, 1.0f);
    engine::EngineObject::Destroy(target->gameObject());
    E().Step(0.05f);
    E().Step(0.05f);
    EXPECT_TRUE(routine->IsDone());
}

TEST_F(PerlinShakerTest, SharedShakerIsMadeAgainAfterItWasDestroyed) {
    PerlinShaker* first = PerlinShaker::Instance();
    EXPECT_EQ(first->gameObject()->GetName(), "PerlinShaker");
    EXPECT_EQ(PerlinShaker::Instance(), first);
    engine::EngineObject::Destroy(first->gameObject());
    E().Step(0.05f);
    PerlinShaker* second = PerlinShaker::Instance();
    ASSERT_NE(second, nullptr);
    // The old pointer is only compared here, not followed, since its object has been destroyed.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->gameObject()->GetName(), "PerlinShaker");
}
