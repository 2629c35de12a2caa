/*
 * Feeds known sine waves to a spectrum analysis and checks which bin they land in, first from
 * plain samples and then from what the audio device has rendered. An analysis into n bins takes 2n
 * samples, so 64 bins go with 128 samples throughout. Window weights and refused inputs are
 * checked on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/FrequencyBands.h"
#include "support/AudioFixture.h"

namespace {

// The frequency is given as cycles per sample: 10.0 / 128.0 makes ten whole cycles in 128 samples,
// which puts the tone exactly on bin 10.
std::vector<float> Sine(int n, double cyclesPerSample, float amplitude = 1.0f) {
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cyclesPerSample * i));
    return s;
}

class FrequencyBandsTest : public testing_support::AudioTest {};

}  // namespace

TEST_F(FrequencyBandsTest, ASineOnABinPeaksThereWithEveryWindow) {
    using engine::FFTWindow;
    for (FFTWindow w : {FFTWindow::Rectangular, FFTWindow::Triangle, FFTWindow::Hamming,
                        FFTWindow::Hanning, FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
        auto samples = Sine(128, 10.0 / 128.0);
        std::vector<float> bins(64);
        ASSERT_TRUE(engine::FrequencyBands::Analyse(samples, bins, w));
        auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
        EXPECT_EQ(peak, 10) << static_cast<int>(w);
    }
    auto samples = Sine(128, 10.0 / 128.0);
    std::vector<float> bins(64);
    engine::FrequencyBands::Analyse(samples, bins, FFTWindow::Rectangular);
    // A real sine of amplitude 1 splits evenly between its positive and negative frequency, and
    // the bins hold only the positive half, hence 0.5. Whole cycles leave nothing in the other
    // bins under the rectangular window.
    EXPECT_NEAR(bins[10], 0.5f, 1e-4f);
    EXPECT_NEAR(bins[3], 0.0f, 1e-4f);
}

TEST_F(FrequencyBandsTest, WindowWeightsHaveTheirShapes) {
    using engine::FFTWindow;
    using engine::FrequencyBands;
    EXPECT_FLOAT_EQ(FrequencyBands::Weight(FFTWindow::Rectangular, 0, 128), 1.0f);
    EXPECT_NEAR(FrequencyBands::Weight(FFTWindow::Hanning, 0, 128), 0.0f, 1e-6f);
    // The Hamming window does not fall to zero at its edge: 0.54 - 0.46 = 0.08.
    EXPECT_NEAR(FrequencyBands::Weight(FFTWindow::Hamming, 0, 128), 0.08f, 1e-6f);
    EXPECT_NEAR(FrequencyBands::Weight(FFTWindow::Triangle, 127, 128), 0.0f, 1e-6f);
    EXPECT_NEAR(FrequencyBands::Weight(FFTWindow::Blackman, 0, 128), 0.0f, 1e-6f);
    // The tolerance is smaller than the expected 0.00006, so a weight of plain zero would fail.
    EXPECT_NEAR(FrequencyBands::Weight(FFTWindow::BlackmanHarris, 0, 128), 0.00006f, 1e-5f);
}

TEST_F(FrequencyBandsTest, RefusesSizesChannelsAndSampleCountsItCannotServe) {
    // The 126 samples are the right number for 63 bins, so the refusal is down to the bin count
    // itself.
    std::vector<float> bins(63), samples(126);
    EXPECT_FALSE(engine::FrequencyBands::Analyse(samples, bins, engine::FFTWindow::Hanning));
    std::vector<float> ok(64), few(100);
    EXPECT_FALSE(engine::FrequencyBands::Analyse(few, ok, engine::FFTWindow::Hanning));
    EXPECT_FALSE(engine::FrequencyBands::GetSpectrumData(ok, 2, engine::FFTWindow::Hanning));
    // 16384 is a power of two, so here it is the sheer length that is refused.
    std::vector<float> huge(16384);
    EXPECT_FALSE(engine::FrequencyBands::GetSpectrumData(huge, 0, engine::FFTWindow::Hanning));
}

TEST_F(FrequencyBandsTest, TheListenerSpectrumShowsWhatPlays) {
    // 3000 Hz at 48000 Hz over 128 frames is bin 8.
    auto clip = engine::AudioClip::Create("sine", 48000, 1, 48000);
    clip->SetData(Sine(48000, 3000.0 / 48000.0, 0.5f), 0);
    auto* source = MakeSource();
    source->SetClip(clip);
    source->Play();
    // The spectrum is taken from rendered output, so the device must render after Play and before
    // the query; 2048 frames more than cover the 128 needed.
    Device().Render(2048);
    std::vector<float> bins(64);
    ASSERT_TRUE(
        engine::FrequencyBands::GetSpectrumData(bins, 0, engine::FFTWindow::BlackmanHarris));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 8);
}
