/*
 * Synthesises test signals into interleaved float buffers, with no audio files needed. The makers
 * start from the zeroed buffer of Empty, and the sounding ones write it frame by frame through
 * Put, which repeats the value on each channel. Each call makes its own Noise from a fixed state,
 * so equal arguments give equal samples.
 */
#include "support/MadeMusic.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace testing_support {

namespace {
// A small deterministic noise source (a linear congruential generator), -1 to 1.
class Noise {
  public:
    float Next() {
        m_state = m_state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^23 give 0 up to just under 2, so the result includes -1
        // but stays below 1.
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    uint32_t m_state = 12345;
};

MadeMusic Empty(double seconds, int frequency, int channels) {
    MadeMusic music;
    music.channels = channels;
    music.frequency = frequency;
    // Frames are rounded before multiplying by the channels, so the buffer holds whole frames: 0.5
    // s of stereo at 44100 is 22050 frames, 44100 samples.
    music.samples.assign(
        static_cast<size_t>(std::llround(seconds * frequency)) * static_cast<size_t>(channels),
        0.0f);
    return music;
}

void Put(MadeMusic& music, size_t frame, float value) {
    for (int c = 0; c < music.channels; ++c)
        music.samples[frame * static_cast<size_t>(music.channels) + static_cast<size_t>(c)] = value;
}

size_t Frames(const MadeMusic& music) {
    return music.samples.size() / static_cast<size_t>(music.channels);
}
}  // namespace

MadeMusic ClickTrack(double bpm, double seconds, int frequency, int channels, double firstClick) {
    MadeMusic music = Empty(seconds, frequency, channels);
    Noise noise;
    const double period = 60.0 / bpm;
    const auto clickFrames = static_cast<size_t>(0.030 * frequency);
    // A click needs more than 20 ms before the end to be made. At 120 bpm over 2 s with the first
    // at 0.5, clicks start at 0.5, 1.0 and 1.5.
    for (double t = firstClick; t < seconds - 0.02; t += period) {
        music.events.push_back(t);
        const auto start = static_cast<size_t>(std::llround(t * frequency));
        // A burst lasts 30 ms but may start closer than that to the end, so the second test cuts
        // it at the buffer's last frame.
        for (size_t i = 0; i < clickFrames && start + i < Frames(music); ++i) {
            const double s = static_cast<double>(i) / frequency;
            const double envelope = std::exp(-s / 0.008);
            const double tone = std::sin(2 * std::numbers::pi * 2000 * s);
            // The weights sum to 0.9, which keeps the peak below full scale.
            Put(music, start + i, static_cast<float>(envelope * (0.7 * tone + 0.2 * noise.Next())));
        }
    }
    return music;
}

MadeMusic TimbreSections(double sectionSeconds, int frequency, int channels) {
    MadeMusic music = Empty(3 * sectionSeconds, frequency, channels);
    music.events = {sectionSeconds, 2 * sectionSeconds};
    Noise noise;
    for (size_t f = 0; f < Frames(music); ++f) {
        const double t = static_cast<double>(f) / frequency;
        // The amplitudes keep the sections at similar loudness: RMS is about 0.18 for the chord,
        // 0.17 for the noise and 0.25 for the square wave.
        double v = 0;
        if (t < sectionSeconds) {
            for (double hz : {110.0, 165.0, 220.0})
                v += 0.15 * std::sin(2 * std::numbers::pi * hz * t);
        } else if (t < 2 * sectionSeconds) {
            v = 0.3 * noise.Next();
        } else {
            v = std::sin(2 * std::numbers::pi * 1760 * t) >= 0 ? 0.25 : -0.25;
        }
        Put(music, f, static_cast<float>(v));
    }
    return music;
}

MadeMusic Silence(double seconds, int frequency, int channels) {
    return Empty(seconds, frequency, channels);
}

}  // namespace testing_support
