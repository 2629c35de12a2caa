/*
 * Sends sine tones through the low-pass filter and judges by their remaining peak whether they
 * were passed or cut. The cut-off is a parameter exposed on the mixer that is handed to each
 * Process call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/AudioLowPassFilter.h"
#include "engine/AudioMixer.h"

namespace {

// Peak of the second half of a filtered stereo sine of `hz` at 48000 Hz.
float FilteredPeak(engine::AudioLowPassFilter& filter, const engine::AudioMixer* mixer, double hz) {
    // A tenth of a second: even the 200 Hz tone completes 20 cycles, ten of them in the half that
    // is measured.
    const int frames = 4800;
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
        stereo[static_cast<size_t>(i) * 2] = v;
        stereo[static_cast<size_t>(i) * 2 + 1] = -v;
    }
    filter.Process(stereo, 48000, mixer);
    float peak = 0;
    // The first 2400 frames are skipped so that the filter can settle before the peak is taken
    // over both channels.
    for (size_t i = stereo.size() / 2; i < stereo.size(); ++i)
        peak = std::max(peak, std::fabs(stereo[i]));
    return peak;
}

}  // namespace

TEST(AudioLowPassFilter, CutsAboveTheExposedCutOffAndPassesBelowIt) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    ASSERT_TRUE(mixer->ExposeParameter("LowPass", 3200.0f));
    // Each tone gets its own filter, so nothing left from the first can reach the second.
    engine::AudioLowPassFilter low, high;
    EXPECT_GT(FilteredPeak(low, mixer.get(), 200.0), 0.98f);
    EXPECT_LT(FilteredPeak(high, mixer.get(), 15000.0), 0.06f);
}

TEST(AudioLowPassFilter, PassesUnchangedWhenOffOrWithoutItsParameter) {
    auto mixer = engine::AudioMixer::Create("Mixer");
    mixer->ExposeParameter("LowPass", 24000.0f);  // half the output rate: off
    engine::AudioLowPassFilter off, missing("Other"), orphan;
    // The switched-off filter must give the same peak as one without a mixer.
    EXPECT_FLOAT_EQ(FilteredPeak(off, mixer.get(), 15000.0),
                    FilteredPeak(orphan, nullptr, 15000.0));
    EXPECT_GT(FilteredPeak(missing, mixer.get(), 15000.0), 0.99f);
}
