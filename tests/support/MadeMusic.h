#pragma once
#include <vector>

namespace testing_support {

// Test music made from formulas, interleaved floats (every channel the same signal).
struct MadeMusic {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 44100;
    // Seconds at which the made events (clicks, section changes) start.
    std::vector<double> events;
};

// Clicks at `bpm` from `firstClick` seconds on: each a 30 ms burst of a decaying 2 kHz tone with
// a little noise, over silence.
MadeMusic ClickTrack(double bpm, double seconds, int frequency = 44100, int channels = 1,
                     double firstClick = 0.5);
// Three sections of `sectionSeconds` each, of different timbre and steady loudness: a soft low
// chord of sines, white noise, then a bright square wave. `events` holds the two changes.
MadeMusic TimbreSections(double sectionSeconds, int frequency = 44100, int channels = 1);
// Silence.
MadeMusic Silence(double seconds, int frequency = 44100, int channels = 1);

}  // namespace testing_support
