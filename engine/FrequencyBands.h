#pragma once
#include <span>

namespace engine {

// Window functions applied to the output samples before the spectrum analysis.
enum class FFTWindow {
    Rectangular = 0,
    Triangle = 1,
    Hamming = 2,
    Hanning = 3,
    Blackman = 4,
    BlackmanHarris = 5
};

// The spectrum of what the player hears. For n bins the latest 2n frames of one output channel
// (AudioListener::GetOutputData) are windowed and transformed; bin k holds the magnitude of
// frequency k × rate / 2n, scaled so that a full-scale sine on a bin reads about 0.5 with the
// rectangular window. n must be a power of two from 64 to 8192. Main thread only.
class FrequencyBands {
  public:
    // Fills `spectrum` (its size is n). False (spectrum untouched) for a size that is not a
    // power of two in range, a channel other than 0 or 1, or without a running engine.
    static bool GetSpectrumData(std::span<float> spectrum, int channel, FFTWindow window);
    // The same over given samples (2n of them).
    static bool Analyse(std::span<const float> samples, std::span<float> spectrum,
                        FFTWindow window);
    // The window's weight at index i of n.
    static float Weight(FFTWindow window, int i, int n);
};

}  // namespace engine
