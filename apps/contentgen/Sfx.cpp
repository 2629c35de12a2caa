#include "Sfx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Dsp.h"

namespace contentgen {

namespace {

std::vector<float> Silence(int rate, float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

// Adds a decaying sine partial from `start` seconds on.
void Partial(std::vector<float>& out, int rate, float start, float hz, float gain, float decay) {
    for (size_t i = static_cast<size_t>(start * static_cast<float>(rate)); i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate) - start;
        out[i] += gain * std::sin(2 * kPi * hz * t) * std::exp(-t * decay);
    }
}

// Adds a burst of differentiated (bright) noise.
void Burst(std::vector<float>& out, int rate, float start, float seconds, float gain, float decay,
           uint32_t seed) {
    Noise n{seed};
    float prev = 0;
    const auto from = static_cast<size_t>(start * static_cast<float>(rate));
    const auto to =
        std::min(out.size(), from + static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = from; i < to; ++i) {
        float t = static_cast<float>(i - from) / static_cast<float>(rate);
        float x = n.Next();
        out[i] += gain * (x - prev) * 0.5f * std::exp(-t * decay);
        prev = x;
    }
}

// A 2 ms fade-in and fade-out against clicks at the ends, then scaled to `peak`.
std::vector<float> Finish(std::vector<float> out, int rate, float peak) {
    const size_t fade = static_cast<size_t>(rate / 500);
    for (size_t i = 0; i < fade && i < out.size(); ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    float top = 0;
    for (float v : out) top = std::max(top, std::fabs(v));
    if (top > 0) {
        for (float& v : out) v *= peak / top;
    }
    return out;
}

// Normal-note hit: a bright tick with a short glassy ring, well above the songs' bass and drums.
std::vector<float> NoteHit(int rate) {
    auto out = Silence(rate, 0.14f);
    Burst(out, rate, 0, 0.006f, 1.0f, 400.0f, 11);
    Partial(out, rate, 0, 2093.0f, 0.7f, 35.0f);
    Partial(out, rate, 0, 3136.0f, 0.4f, 45.0f);
    return Finish(out, rate, 0.5f);
}

// Tap-note hit: a clap of three quick noise bursts over a lower ring.
std::vector<float> TapHit(int rate) {
    auto out = Silence(rate, 0.18f);
    for (int k = 0; k < 3; ++k) Burst(out, rate, 0.008f * k, 0.06f, 1.0f - 0.2f * k, 60.0f, 21 + k);
    Partial(out, rate, 0, 1568.0f, 0.5f, 30.0f);
    return Finish(out, rate, 0.5f);
}

// Path hit: a three-partial chime.
std::vector<float> PathHit(int rate) {
    auto out = Silence(rate, 0.4f);
    Partial(out, rate, 0, 1318.5f, 0.5f, 9.0f);
    Partial(out, rate, 0, 1975.5f, 0.35f, 11.0f);
    Partial(out, rate, 0.01f, 2637.0f, 0.25f, 14.0f);
    return Finish(out, rate, 0.3f);
}

// The surf loop under the board: soft rushing noise with a slow swell, seamless at its ends
// (the swell and the filter state both wrap round).
std::vector<float> PathSurf(int rate) {
    auto out = Silence(rate, 2.0f);
    Noise n{31};
    float low = 0, lower = 0;
    // Two passes through the loop so the filters start the second pass in their wrapped state.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < out.size(); ++i) {
            float x = n.Next();
            low += 0.08f * (x - low);
            lower += 0.01f * (x - lower);
            float swell = 0.7f + 0.3f * std::sin(2 * kPi * static_cast<float>(i) /
                                                 static_cast<float>(out.size()));
            if (pass == 1) out[i] = (low - lower) * swell;
        }
    }
    float top = 0;
    for (float v : out) top = std::max(top, std::fabs(v));
    if (top > 0) {
        for (float& v : out) v *= 0.25f / top;
    }
    // Cross-fade the last 50 ms into the start so the wrap has no step.
    const size_t xf = static_cast<size_t>(rate / 20);
    for (size_t i = 0; i < xf; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(xf);
        out[i] = g * out[i] + (1 - g) * out[out.size() - xf + i];
    }
    out.resize(out.size() - xf);
    return out;
}

// Soda (coin) pick-up: two rising square-ish blips.
std::vector<float> Soda(int rate) {
    auto out = Silence(rate, 0.28f);
    const float split = 0.07f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float hz = t < split ? 987.8f : 1318.5f;
        float local = t < split ? t : t - split;
        out[i] = std::tanh(1.5f * std::sin(2 * kPi * hz * t)) *
                 std::exp(-local * (t < split ? 10.0f : 14.0f));
    }
    return Finish(out, rate, 0.3f);
}

// UI failure: two buzzy falling tones.
std::vector<float> UIFail(int rate) {
    auto out = Silence(rate, 0.36f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float hz = t < 0.16f ? 330.0f : 233.0f;
        phase += 2 * kPi * hz / static_cast<float>(rate);
        float local = t < 0.16f ? t : t - 0.16f;
        out[i] = std::tanh(4.0f * std::sin(phase)) * std::exp(-local * 9.0f);
    }
    return Finish(out, rate, 0.4f);
}

// Putting a skin on: a rising sweep with a sparkle at its top.
std::vector<float> Wear(int rate) {
    auto out = Silence(rate, 0.5f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float hz = 400.0f * std::pow(4.0f, std::min(t / 0.25f, 1.0f));
        phase += 2 * kPi * hz / static_cast<float>(rate);
        out[i] = 0.5f * std::sin(phase) * std::min(1.0f, t / 0.02f) *
                 std::exp(-std::max(0.0f, t - 0.25f) * 12.0f);
    }
    Partial(out, rate, 0.25f, 2637.0f, 0.3f, 10.0f);
    Partial(out, rate, 0.30f, 3520.0f, 0.2f, 12.0f);
    return Finish(out, rate, 0.4f);
}

// UI click: a short dry tick.
std::vector<float> UIClick(int rate) {
    auto out = Silence(rate, 0.05f);
    Burst(out, rate, 0, 0.004f, 0.6f, 500.0f, 41);
    Partial(out, rate, 0, 1200.0f, 1.0f, 110.0f);
    return Finish(out, rate, 0.4f);
}

// A missed note: a dull thud sliding down.
std::vector<float> Miss(int rate) {
    auto out = Silence(rate, 0.3f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += 2 * kPi * (180.0f - 260.0f * t) / static_cast<float>(rate);
        out[i] = std::sin(phase) * std::exp(-t * 10.0f);
    }
    Burst(out, rate, 0, 0.05f, 0.3f, 50.0f, 51);
    return Finish(out, rate, 0.4f);
}

// A lesson complete: a bright rising major arpeggio that rings out.
std::vector<float> MissionComplete(int rate) {
    auto out = Silence(rate, 0.9f);
    const float notes[3] = {659.3f, 830.6f, 987.8f};  // E5, G#5, B5
    for (int n = 0; n < 3; ++n) {
        const float start = 0.09f * static_cast<float>(n);
        Partial(out, rate, start, notes[n], 0.5f, 4.0f);
        Partial(out, rate, start, 2.0f * notes[n], 0.15f, 7.0f);
    }
    Partial(out, rate, 0.27f, 2637.0f, 0.12f, 9.0f);
    return Finish(out, rate, 0.4f);
}

// A heart lost: a low boom under a burst of crackle, shorter than the lose boom.
std::vector<float> HurtExplode(int rate) {
    auto out = Silence(rate, 0.6f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += 2 * kPi * (110.0f - 60.0f * std::min(t / 0.3f, 1.0f)) / static_cast<float>(rate);
        out[i] = std::sin(phase) * std::exp(-t * 7.0f);
    }
    Burst(out, rate, 0, 0.25f, 0.8f, 16.0f, 61);
    return Finish(out, rate, 0.5f);
}

// The last heart lost: a long falling boom with two waves of crackle.
std::vector<float> LooseExplode(int rate) {
    auto out = Silence(rate, 1.2f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        phase += 2 * kPi * (90.0f - 55.0f * std::min(t / 0.8f, 1.0f)) / static_cast<float>(rate);
        out[i] = std::tanh(2.0f * std::sin(phase)) * std::exp(-t * 3.5f);
    }
    Burst(out, rate, 0, 0.4f, 0.9f, 9.0f, 71);
    Burst(out, rate, 0.18f, 0.5f, 0.5f, 7.0f, 72);
    return Finish(out, rate, 0.55f);
}

}  // namespace

std::vector<SoundPlan> GameSounds() {
    return {
        {"Audio/Sfx/NoteHit.ogg", 48000, NoteHit},
        {"Audio/Sfx/TapHit.ogg", 48000, TapHit},
        {"Audio/Sfx/PathHit.ogg", 48000, PathHit},
        {"Audio/Sfx/PathSurf.ogg", 22050, PathSurf},
        {"Audio/Sfx/Soda.ogg", 22050, Soda},
        {"Audio/Sfx/UIFail.ogg", 22050, UIFail},
        {"Audio/Sfx/Wear.ogg", 22050, Wear},
        {"Audio/Sfx/UIClick.ogg", 22050, UIClick},
        {"Audio/Sfx/Miss.ogg", 22050, Miss},
        {"Audio/Sfx/MissionComplete.ogg", 22050, MissionComplete},
        {"Audio/Sfx/HurtExplode.ogg", 22050, HurtExplode},
        {"Audio/Sfx/LooseExplode.ogg", 22050, LooseExplode},
    };
}

}  // namespace contentgen
