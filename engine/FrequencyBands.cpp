/*
 * Turns a block of audio samples into a magnitude spectrum. GetSpectrumData checks the request,
 * takes twice as many output samples as there are bins and passes them to Analyse, which weights
 * them, transforms them in place and writes scaled magnitudes. Buffers and weights are kept per
 * thread between calls, so repeated calls of one size reuse their memory.
 */
#include "engine/FrequencyBands.h"

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/Engine.h"

namespace engine {

namespace {

// A power of two has a single bit set, so n & (n - 1) is 0: 64 & 63 gives 0, while 96 & 95 gives
// 64 and is refused. RunFft relies on this.
bool ValidSize(size_t n) {
    return n >= 64 && n <= 8192 && (n & (n - 1)) == 0;
}

// In-place radix-2 transform.
void RunFft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the values in bit-reversed order, which the in-place passes below need. j counts with
    // its carry running from the top bit down: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. The i < j
    // test swaps each pair once; a second swap would undo it.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k) {
                auto u = a[i + k];
                auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

float FrequencyBands::Weight(FFTWindow window, int i, int n) {
    // x runs from 0 at the first sample to 1 at the last, so n must be above 1.
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    const double pi2 = 2.0 * std::numbers::pi;
    switch (window) {
        case FFTWindow::Triangle:
            return static_cast<float>(1.0 - std::fabs(2.0 * x - 1.0));
        case FFTWindow::Hamming:
            return static_cast<float>(0.54 - 0.46 * std::cos(pi2 * x));
        case FFTWindow::Hanning:
            return static_cast<float>(0.5 - 0.5 * std::cos(pi2 * x));
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * std::cos(pi2 * x) +
                                      0.08 * std::cos(2 * pi2 * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(pi2 * x) +
                                      0.14128 * std::cos(2 * pi2 * x) -
                                      0.01168 * std::cos(3 * pi2 * x));
        case FFTWindow::Rectangular:
        default:
            return 1.0f;
    }
}

bool FrequencyBands::Analyse(std::span<const float> samples, std::span<float> spectrum,
                             FFTWindow window) {
    const size_t bins = spectrum.size();
    if (!ValidSize(bins) || samples.size() != bins * 2) return false;
    const int n = static_cast<int>(samples.size());
    // The window's weights, worked out once per window and size: the spectrum is taken every
    // frame, and the cosines of the weights cost more than the transform itself.
    thread_local FFTWindow cachedWindow = FFTWindow::Rectangular;
    thread_local std::vector<float> weights;
    if (weights.size() != samples.size() || cachedWindow != window) {
        weights.resize(samples.size());
        for (int i = 0; i < n; ++i) weights[static_cast<size_t>(i)] = Weight(window, i, n);
        cachedWindow = window;
    }
    thread_local std::vector<std::complex<double>> a;
    a.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) a[i] = samples[i] * weights[i];
    RunFft(a);
    // Real input gives a mirrored upper half, so the first n / 2 values suffice. A full-scale sine
    // splits into two mirrored peaks of n / 2, which the division by n turns into 0.5.
    for (size_t k = 0; k < bins; ++k) {
        // The magnitude without hypot's care for overflow: the values are at most n.
        const double re = a[k].real(), im = a[k].imag();
        spectrum[k] = static_cast<float>(std::sqrt(re * re + im * im) / static_cast<double>(n));
    }
    return true;
}

bool FrequencyBands::GetSpectrumData(std::span<float> spectrum, int channel, FFTWindow window) {
    if (!ValidSize(spectrum.size()) || (channel != 0 && channel != 1) || !Engine::TryCurrent())
        return false;
    thread_local std::vector<float> samples;
    samples.assign(spectrum.size() * 2, 0.0f);
    if (!AudioListener::GetOutputData(samples, channel)) return false;
    return Analyse(samples, spectrum, window);
}

}  // namespace engine
