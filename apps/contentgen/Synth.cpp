/*
 * Builds a song by walking its bars and beats and adding kicks, noise bursts and enveloped tones
 * into one buffer sized for the whole plan. The helpers mix in place and stop at the buffer's end,
 * so layers may overlap and ring past their beat. One noise generator runs through the whole loop,
 * which makes the order of the noise hits part of the result. The level is set last, once the
 * summed peak is known.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace contentgen {

namespace {

// Note 69 is 440 Hz and 12 semitones double the frequency, so note 45 gives 110 Hz.
float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void AddKick(std::vector<float>& out, int start, int rate, float gain) {
    int len = rate / 6;
    float phase = 0;
    for (int i = 0; i < len && start + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float freq = 50.0f + 90.0f * std::exp(-t * 30.0f);
        // The pitch falls from 140 towards 50 Hz, so the phase is summed step by step; multiplying
        // the current frequency by the time would bend the sweep.
        phase += 2 * kPi * freq / rate;
        out[start + i] += gain * std::sin(phase) * std::exp(-t * 12.0f);
    }
}

void AddNoiseHit(std::vector<float>& out, int start, int rate, float seconds, float decay,
                 float gain, Noise& n, bool bright) {
    int len = static_cast<int>(seconds * rate);
    float prev = 0;
    for (int i = 0; i < len && start + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        float x = n.Next();
        float y = bright ? x - prev : 0.5f * (x + prev);  // crude high/low pass
        prev = x;
        out[start + i] += gain * y * std::exp(-t * decay);
    }
}

// Any style other than 0 or 1 takes the driven branch, where tanh flattens the peaks to about
// 0.99.
float Oscillator(int style, float phase) {
    float s = std::sin(phase);
    switch (style) {
        case 0:
            return 0.6f * s + 0.4f * std::sin(2 * phase) * 0.5f +
                   0.2f * std::sin(3 * phase) / 3;  // bright
        case 1:
            return s;  // pure
        default:
            return std::tanh(2.5f * s);  // driven
    }
}

void AddTone(std::vector<float>& out, int start, int rate, float seconds, float note, float gain,
             int style, float attack, float release) {
    int len = static_cast<int>(seconds * rate);
    float hz = MidiToHz(note);
    for (int i = 0; i < len && start + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / rate;
        // Two linear ramps multiplied: the start and end reach zero, which avoids clicks. Both
        // times must be above zero since they divide. A 0.225 s note with 0.005 attack and 0.04
        // release is at full level from 0.005 to 0.185 s.
        float env = std::min(1.0f, t / attack) * std::min(1.0f, (seconds - t) / release);
        out[start + i] += gain * env * Oscillator(style, 2 * kPi * hz * t);
    }
}

}  // namespace

std::vector<float> Render(const SongPlan& plan, int rate) {
    std::vector<float> out(static_cast<size_t>(plan.Seconds() * rate) + 1, 0.0f);
    Noise noise{plan.seed * 2654435761u + 1};
    const float beat = plan.BeatSeconds();
    // Positions are rounded from absolute song time, so rounding errors do not add up over the
    // bars.
    auto at = [&](float seconds) { return static_cast<int>(std::lround(seconds * rate)); };
    static const int kArp[4] = {0, 4, 7, 12};

    for (int bar = 0; bar < plan.TotalBars(); ++bar) {
        bool outro = bar >= plan.introBars + plan.bars;
        // IsChorus has no upper bound and can be true in the ending; the branch that uses it
        // leaves those bars out.
        bool chorus = plan.IsChorus(bar);
        bool breakdown = plan.IsBreakdown(bar);
        int chord = plan.Root(bar) + SongPlan::ChordOffset(bar);
        for (int b = 0; b < 4; ++b) {
            float t = (bar * 4 + b) * beat;
            if (breakdown) {
                // Pad and a soft arpeggio only: the drums and the bass rest.
                for (int e = 0; e < 2; ++e) {
                    // The index steps through the four notes in eighths, twice per bar, two
                    // octaves above the bass.
                    float note = static_cast<float>(chord + 24 + kArp[(b * 2 + e) % 4]);
                    AddTone(out, at(t + e * beat / 2), rate, beat * 0.45f, note, 0.07f, plan.style,
                            0.005f, 0.04f);
                }
            }
            // The kick falls on each beat of the intro and main bars, but only on the first beat
            // of an ending bar.
            if (!breakdown && (!outro || b == 0)) AddKick(out, at(t), rate, 0.55f);
            if (bar >= plan.introBars && !outro && !breakdown) {
                if (b == 1 || b == 3)
                    AddNoiseHit(out, at(t), rate, 0.18f, 18.0f, 0.22f, noise, false);
                AddNoiseHit(out, at(t + beat / 2), rate, 0.05f, 60.0f, 0.12f, noise, true);
                AddTone(out, at(t), rate, beat * 0.9f, static_cast<float>(chord), 0.22f, plan.style,
                        0.005f, 0.05f);
                if (chorus) {
                    for (int e = 0; e < 2; ++e) {
                        float note = static_cast<float>(chord + 24 + kArp[(b * 2 + e) % 4]);
                        AddTone(out, at(t + e * beat / 2), rate, beat * 0.45f, note, 0.10f,
                                plan.style, 0.005f, 0.04f);
                    }
                }
            }
            if (b == 0 && outro) {
                // The ending: the home chord held bar after bar, fading, with the bass under it.
                const int home = plan.Root(bar);
                // Gives 1, 0.75 and 0.5 for three ending bars and would reach zero in the fifth.
                const float fade =
                    1.0f - 0.25f * static_cast<float>(bar - plan.introBars - plan.bars);
                for (int k : {12, 16, 19}) {
                    AddTone(out, at(t), rate, beat * 4, static_cast<float>(home + k), 0.06f * fade,
                            1, 0.05f, 0.6f);
                }
                AddTone(out, at(t), rate, beat * 2, static_cast<float>(home), 0.18f * fade,
                        plan.style, 0.005f, 0.3f);
            }
            if (b == 0 && !outro) {
                // A pad holding the chord through the bar.
                for (int k : {12, 16, 19}) {
                    AddTone(out, at(t), rate, beat * 4, static_cast<float>(chord + k), 0.035f, 1,
                            0.2f, 0.3f);
                }
            }
        }
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Scales the loudest sample to 0.9. A silent buffer is left alone, as its peak would divide by
    // zero.
    if (peak > 0) {
        for (float& v : out) v = 0.9f * v / peak;
    }
    return out;
}

}  // namespace contentgen
