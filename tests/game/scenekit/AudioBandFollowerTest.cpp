/*
 * Feeds hand-made spectra to the spectrum followers and checks the position or scale they give
 * their object. A test fills a follower's fields while its object is switched off, wakes it, then
 * calls Tick itself with a frame time and 64 bins, so it needs no engine frames. Tick averages the
 * bins of the channel range, passes the mean through the cap into lastSpectrum and moves the
 * transform towards the target. Because lastSpectrum carries over between ticks, their order
 * matters to the capped types.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/Transform.h"
#include "game/scenekit/BeatVisuals.h"
#include "game/scenekit/SceneKitData.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using Game::SpectrumFollower;
using Game::SpectrumRange;
using Game::SpectrumVibrater;

// A spectrum whose bins 4 and 5 hold `a` and `b` and every other bin 9 (so a band that strays
// outside 4..5 shows).
std::array<float, 64> Band(float a, float b) {
    std::array<float, 64> s{};
    // The 9 is far above the band values in use, so one stray bin spoils the mean: 0.25 and 0.75
    // average 0.5, but with a 9 added the three average 3.33.
    s.fill(9.0f);
    s[4] = a;
    s[5] = b;
    return s;
}

class SpectrumFollowerTest : public scenekit_test::SceneKitTest {
  protected:
    // The fields are filled before SetActive(true) because waking checks the channel range. The
    // given lastSpectrum has to survive the wake: the LowCap case starts from it.
    SpectrumVibrater* Vibrater(SpectrumFollower::CapType cap, float last) {
        auto* go = Sleeping("Vibrater");
        auto* v = go->AddComponent<SpectrumVibrater>();
        v->spectrumChannelRange = {4, 5};
        v->posDiff = {0, 2, 0};
        v->smoothFactor = 1.0f;
        v->captype = cap;
        v->lastSpectrum = last;
        go->SetActive(true);
        return v;
    }
};

struct CapCase {
    const char* name;
    SpectrumFollower::CapType cap;
    // LowCap has to start above its means: it keeps the lower value, so a start of 0 would hold it
    // at 0 for good.
    float startLast;
    std::vector<float> means;     // band mean of each frame
    std::vector<float> expected;  // lastSpectrum after each frame
};

TEST_F(SpectrumFollowerTest, HighCapNeverFallsAndLowCapNeverRises) {
    const CapCase cases[] = {
        {"None",
         SpectrumFollower::CapType::None,
         0.0f,
         {0.25f, 0.75f, 0.5f, 0.125f},
         {0.25f, 0.75f, 0.5f, 0.125f}},
        {"HighCap",
         SpectrumFollower::CapType::HighCap,
         0.0f,
         {0.25f, 0.75f, 0.5f, 0.125f},
         {0.25f, 0.75f, 0.75f, 0.75f}},
        {"LowCap",
         SpectrumFollower::CapType::LowCap,
         1.0f,
         {0.5f, 0.75f, 0.25f, 0.5f},
         {0.5f, 0.5f, 0.25f, 0.25f}},
    };
    for (const auto& c : cases) {
        auto* v = Vibrater(c.cap, c.startLast);
        for (size_t i = 0; i < c.means.size(); ++i) {
            // Both bins get the same value, so the band mean is exactly means[i]. The means are
            // binary fractions, which is why the results can be compared with EXPECT_EQ.
            v->Tick(1.0f / 60.0f, Band(c.means[i], c.means[i]));
            EXPECT_EQ(v->lastSpectrum, c.expected[i]) << c.name << " frame " << i;
            // A smooth factor of 1 jumps to the target: posDiff.y 2 x the capped value.
            EXPECT_EQ(v->transform()->localPosition().y, 2.0f * c.expected[i]) << c.name;
        }
    }
}

TEST_F(SpectrumFollowerTest, AHalfSmoothFactorMovesHalfWayPerSixtiethOfASecond) {
    auto* v = Vibrater(SpectrumFollower::CapType::None, 0.0f);
    v->smoothFactor = 0.5f;
    // Half of the remaining gap closes per tick: 0 to 1, then 1 to 1.5 on the way to 2.
    v->Tick(1.0f / 60.0f, Band(0.5f, 1.5f));  // mean 1: target y = 2
    EXPECT_FLOAT_EQ(v->transform()->localPosition().y, 1.0f);
    v->Tick(1.0f / 60.0f, Band(0.5f, 1.5f));
    EXPECT_FLOAT_EQ(v->transform()->localPosition().y, 1.5f);
}

TEST_F(SpectrumFollowerTest, TheScalerScalesFromItsWakingScaleByTheBandMean) {
    auto* go = Sleeping("Scaler");
    go->transform()->SetLocalScale({2, 2, 2});
    auto* s = go->AddComponent<Game::SpectrumScaler>();
    s->spectrumChannelRange = {4, 5};
    s->scaleDiff = {1, 0, 4};
    s->amplifyScale = 2.0f;
    s->smoothFactor = 1.0f;
    go->SetActive(true);
    // The scale goes to the waking 2 plus scaleDiff times 1, which gives (3, 2, 6). lastSpectrum
    // keeps the mean from before the amplification, 0.5.
    s->Tick(1.0f / 60.0f, Band(0.25f, 0.75f));  // mean 0.5, amplified to 1
    EXPECT_EQ(go->transform()->localScale(), (engine::Vector3{3, 2, 6}));
    EXPECT_EQ(s->lastSpectrum, 0.5f);
}

struct RangeCase {
    SpectrumRange given;
    SpectrumRange used;
    // A range with both ends wrong, such as -3..70, still counts as one log.
    size_t logs;
};

TEST_F(SpectrumFollowerTest, ABinRangeOutsideTheSpectrumOrReversedIsLoggedAndClampedAtWake) {
    const RangeCase cases[] = {
        {{2, 4}, {2, 4}, 0},     {{-3, 70}, {0, 63}, 1}, {{10, 5}, {5, 10}, 1},
        {{70, 80}, {63, 63}, 1}, {{-5, -1}, {0, 0}, 1},  {{0, 63}, {0, 63}, 0},
    };
    for (const auto& c : cases) {
        // A capture of its own per case keeps the counts of earlier cases out of this one.
        testing_support::LogCapture capture;
        auto* go = Sleeping("Band");
        auto* v = go->AddComponent<SpectrumVibrater>();
        v->spectrumChannelRange = c.given;
        go->SetActive(true);
        EXPECT_EQ(v->spectrumChannelRange, c.used) << c.given.x << ".." << c.given.y;
        EXPECT_EQ(capture.sink->Count("Spectrum channel range"), c.logs) << c.given.x;
        // Reading the clamped band stays inside the 64 bins (the Asan build checks the reads).
        v->smoothFactor = 1.0f;
        v->Tick(1.0f / 60.0f, Band(1.0f, 1.0f));
    }
}

}  // namespace
