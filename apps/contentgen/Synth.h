#pragma once
#include <cstdint>
#include <vector>

namespace contentgen {

// A song's musical plan: tempo, structure and timbre. Everything is derived from it, so the
// chart written for the song lines up with its beats exactly.
struct SongPlan {
    float bpm = 120;
    int introBars = 2;
    int bars = 16;      // bars after the intro, in sections of 4
    int rootNote = 45;  // MIDI note of the bass root (A2)
    int style = 0;      // 0 electronic, 1 soft, 2 driven
    uint32_t seed = 1;
    int outroBars = 3;
    // Long songs: every eighth section (the fifth of each 32 bars) is a breakdown without drums
    // or bass, and from liftFromBar on (when not negative) everything sounds a whole tone higher.
    bool breakdowns = false;
    int liftFromBar = -1;

    float BeatSeconds() const { return 60.0f / bpm; }
    float BarSeconds() const { return 4 * BeatSeconds(); }
    int TotalBars() const { return introBars + bars + outroBars; }
    float Seconds() const { return TotalBars() * BarSeconds(); }
    // Chord root offsets (semitones) per bar: I - V - vi - IV.
    static int ChordOffset(int bar) {
        static const int kOffsets[4] = {0, 7, 9, 5};
        return kOffsets[((bar % 4) + 4) % 4];
    }
    // A section is 4 bars; odd sections after the intro are choruses.
    bool IsChorus(int bar) const { return bar >= introBars && ((bar - introBars) / 4) % 2 == 1; }
    bool IsBreakdown(int bar) const {
        return breakdowns && bar >= introBars && bar < introBars + bars &&
               ((bar - introBars) / 4) % 8 == 4;
    }
    // The bass root of a bar (MIDI note), with the lift.
    int Root(int bar) const { return rootNote + (liftFromBar >= 0 && bar >= liftFromBar ? 2 : 0); }
};

// Renders the plan as mono float samples in [-1, 1].
std::vector<float> Render(const SongPlan& plan, int sampleRate);

}  // namespace contentgen
