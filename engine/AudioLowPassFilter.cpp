/*
 * Filters interleaved stereo in place, working out the coefficients afresh for each block from the
 * mixer's parameter, while the state in m_z1 and m_z2 carries each channel over from one block to
 * the next.
 */
#include "engine/AudioLowPassFilter.h"

#include <cmath>
#include <numbers>

#include "engine/AudioMixer.h"

namespace engine {

void AudioLowPassFilter::Process(std::span<float> stereo, int sampleRate, const AudioMixer* mixer) {
    float cutoff = 0;
    // The negated comparison also turns away a NaN cut-off.
    if (!mixer || !mixer->GetFloat(m_parameter, cutoff) || !(cutoff > 0) ||
        cutoff >= 0.5f * sampleRate) {
        // Clearing the state makes filtering start from silence when the cut-off comes back into
        // range, not from old samples.
        m_z1[0] = m_z1[1] = m_z2[0] = m_z2[1] = 0;
        return;
    }
    const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    // Q = 1/sqrt(2): alpha = sin(w) / (2Q).
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double cosw = std::cos(w);
    const double a0 = 1.0 + alpha;
    const float b0 = static_cast<float>((1.0 - cosw) / 2.0 / a0);
    const float b1 = static_cast<float>((1.0 - cosw) / a0);
    const float b2 = b0;
    const float a1 = static_cast<float>(-2.0 * cosw / a0);
    const float a2 = static_cast<float>((1.0 - alpha) / a0);
    for (size_t i = 0; i < stereo.size(); ++i) {
        const int c = static_cast<int>(i & 1);
        // Transposed direct form II.
        const float x = stereo[i];
        const float y = b0 * x + m_z1[c];
        m_z1[c] = b1 * x - a1 * y + m_z2[c];
        m_z2[c] = b2 * x - a2 * y;
        stereo[i] = y;
    }
}

}  // namespace engine
