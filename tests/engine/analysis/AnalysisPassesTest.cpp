#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/analysis/detail/AnalysisPasses.h"

using engine::Beat;
using namespace engine::detail;

TEST(AnalysisPassesTest, WindowsScaleToThePowerOfTwoNearestTheSameDuration) {
    struct Case {
        int frames;
        int frequency;
        int expected;
    };
    const Case cases[] = {
        {512, 44100, 512}, {512, 48000, 512},  {512, 96000, 1024}, {512, 192000, 2048},
        {256, 8000, 64},   {1024, 22050, 512}, {16, 8000, 16},  // never below 16 frames
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledSize(c.frames, c.frequency), c.expected)
            << c.frames << " at " << c.frequency;
}

TEST(AnalysisPassesTest, TheMonoMixAveragesTheChannelsAndCountsNonFiniteSamplesAsSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> stereo = {1.0f, 0.5f, nan, 0.5f, inf, -inf, -0.25f, -0.25f};
    EXPECT_EQ(MixToMono(stereo.data(), 4, 2), (std::vector<float>{0.75f, 0.25f, 0.0f, -0.25f}));
}

TEST(AnalysisPassesTest, PiecesCutAtFixedPlacesAndReadTheFramesAroundThem) {
    const std::vector<Span> spans = Spans(100, 40, 10, 5);
    ASSERT_EQ(spans.size(), 3u);
    const size_t expected[3][4] = {{0, 45, 0, 40}, {30, 85, 40, 80}, {70, 100, 80, 100}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spans[i].from, expected[i][0]) << i;
        EXPECT_EQ(spans[i].to, expected[i][1]) << i;
        EXPECT_EQ(spans[i].first, expected[i][2]) << i;
        EXPECT_EQ(spans[i].last, expected[i][3]) << i;
    }
    // Each frame is counted once, in the piece that keeps it.
    EXPECT_EQ(Counted(35, 10, spans[1]), 5);
    EXPECT_EQ(Counted(35, 10, spans[0]), 5);
    EXPECT_EQ(Counted(90, 10, spans[1]), 0);
}

TEST(AnalysisPassesTest, BeatsOfThePiecesMergeOnceWithTheirTempoFromTheLineThroughThem) {
    // The tracker said 118 and 121 BPM; the beats lie exactly 0.5 s apart (120 BPM), one of them
    // missed (1.0 s), and the second piece repeats the beat at 1.5 s 10 ms late.
    const std::vector<std::vector<Beat>> pieces = {
        {{0.0f, 118.0f}, {0.5f, 118.0f}, {1.5f, 121.0f}},
        {{1.51f, 121.0f}, {2.0f, 121.0f}, {2.5f, 121.0f}},
    };
    const std::vector<Beat> beats = MergeBeats(pieces);
    ASSERT_EQ(beats.size(), 5u);
    const float times[] = {0.0f, 0.5f, 1.5f, 2.0f, 2.5f};
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(beats[i].timestamp, times[i]) << i;
        EXPECT_NEAR(beats[i].bpm, 120.0f, 1e-3f) << i;
    }
}

TEST(AnalysisPassesTest, ABeatWithoutATrackerTempoKeepsNone) {
    const std::vector<Beat> beats = MergeBeats({{{1.0f, 0.0f}, {1.5f, 0.0f}}});
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_EQ(beats[0].bpm, 0.0f);
    EXPECT_EQ(beats[1].bpm, 0.0f);
}

TEST(AnalysisPassesTest, TheAttackRunsToTheNextEnergyPeakAndAtMost100Ms) {
    constexpr int kRate = 44000;  // 44 frames a millisecond: whole blocks
    struct Case {
        double riseSeconds;  // a 1 kHz tone whose amplitude climbs for this long, then decays
        double expected;
        double tolerance;
    };
    const Case cases[] = {{0.030, 0.030, 0.003}, {0.060, 0.060, 0.003}, {0.300, 0.100, 1e-6}};
    for (const Case& c : cases) {
        std::vector<float> mono(static_cast<size_t>(kRate));  // one second
        for (size_t i = 0; i < mono.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double envelope =
                t < c.riseSeconds ? t / c.riseSeconds : std::exp(-(t - c.riseSeconds) / 0.05);
            mono[i] = static_cast<float>(envelope * std::sin(2 * std::numbers::pi * 1000 * t));
        }
        EXPECT_NEAR(AttackLength(mono, kRate, 0.0f), c.expected, c.tolerance) << c.riseSeconds;
    }
    // From the end of the mix there is no attack left.
    EXPECT_EQ(AttackLength(std::vector<float>(100, 0.5f), kRate, 1.0f), 0.0f);
}
