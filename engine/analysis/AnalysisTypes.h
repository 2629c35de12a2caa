#pragma once
#include <string>

namespace engine {

// One beat found by the tempo tracker. Seconds from the start of the analysed audio; `bpm` is
// the tracker's tempo estimate at that beat (0 when it had none: a non-finite estimate reads 0).
struct Beat {
    float timestamp = 0;
    float bpm = 0;
};

// One note-worthy attack. `timestamp` is where the onset detector placed it (seconds);
// `length` is the attack: seconds from there up to the next peak of the short-time energy, at
// most kMaxOnsetLength, so a note placed at timestamp + length / 2 sits on the attack.
// `strength` is the detector's novelty value at the onset (unitless, larger is sharper).
struct Onset {
    float timestamp = 0;
    float length = 0;
    float strength = 0;
};

// One value of a named track of the analysis (seconds, and the track's own value).
struct TrackValue {
    float timestamp = 0;
    float value = 0;
};

// Longest attack an onset reports (seconds).
inline constexpr float kMaxOnsetLength = 0.1f;

// The named track of section boundaries: a value at each point where the timbre changes; its
// value is the boundary's novelty (unitless, larger is a clearer change).
inline constexpr const char* kSegmentsTrack = "Segments";

// How an analysis runs. Window and hop sizes are in frames at 44.1 kHz; other rates scale them
// to the nearest power of two of the same duration, so the time resolution stays the same.
struct AnalysisSettings {
    int onsetWindow = 512;   // aubio_onset's buffer
    int onsetHop = 256;      // aubio_onset's hop
    int tempoWindow = 1024;  // aubio_tempo's buffer
    int tempoHop = 512;      // aubio_tempo's hop
    int mfccWindow = 1024;   // phase vocoder window of the timbre pass
    int mfccHop = 512;
    // How many of the three passes (beats, onsets, segments) may run at once, 1 to 3. The
    // results do not depend on it: each pass reads the shared mono mix and writes its own list.
    int threads = 3;
};

}  // namespace engine
