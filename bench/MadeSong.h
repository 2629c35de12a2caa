#pragma once
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

// A made song for the audio benchmarks: `seconds` of 44.1 kHz stereo at 128 BPM with a kick and
// a hat on every beat, a chord that changes every 8 beats and a noise wash every fourth bar,
// written once as 16-bit WAV into the temporary folder. The chart generator's benchmark reads the
// same file (MadeSongPath) so that its figures add up with the analysis's.
namespace bench_song {

inline std::vector<float> MakeSamples(double seconds, int frequency = 44100) {
    const auto frames = static_cast<size_t>(seconds * frequency);
    std::vector<float> out(frames * 2);
    const double beat = 60.0 / 128.0;
    uint32_t noise = 1;
    const double chords[4][3] = {
        {220, 277.2, 329.6}, {196, 246.9, 293.7}, {174.6, 220, 261.6}, {164.8, 207.7, 246.9}};
    for (size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / frequency;
        const double inBeat = std::fmod(t, beat);
        const auto beatIndex = static_cast<long>(t / beat);
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / (1u << 23) - 1.0;
        double v = 0.6 * std::exp(-inBeat / 0.05) * std::sin(2 * std::numbers::pi * 55 * inBeat);
        v += 0.15 * std::exp(-std::fmod(t + beat / 2, beat) / 0.01) * white;
        const auto& chord = chords[(beatIndex / 8) % 4];
        for (double hz : chord) v += 0.05 * std::sin(2 * std::numbers::pi * hz * t);
        if ((beatIndex / 16) % 4 == 3) v += 0.05 * white;
        out[2 * f] = static_cast<float>(v);
        out[2 * f + 1] = static_cast<float>(0.9 * v);
    }
    return out;
}

// The path of the made song of `seconds` (written on first use in this process).
inline std::string MadeSongPath(double seconds = 180) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("rider-bench-song-" + std::to_string(static_cast<int>(seconds)) + "-" +
                       std::to_string(::getpid()) + ".wav");
    if (std::filesystem::exists(path)) return path.string();
    const std::vector<float> samples = MakeSamples(seconds);
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file) {
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
        sf_close(file);
    }
    return path.string();
}

}  // namespace bench_song
