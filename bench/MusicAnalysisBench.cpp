// The analysis of the player's own music: decoding a 3-minute 44.1 kHz stereo song and analysing
// it (beats, onsets, segments), against aubio's own `aubioonset` tool run on the same file with
// the same window and hop (512 and 256). Wall-clock time: the analysis runs on threads of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MadeSong.h"
#include "engine/AudioDecoder.h"
#include "engine/analysis/RhythmAnalyzer.h"

namespace {

// The made song, removed when the benchmark ends.
const std::string& Song() {
    static const struct MadeFile {
        std::string path = bench_song::MadeSongPath(180);
        ~MadeFile() {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    } song;
    return song.path;
}

// Seconds that `aubioonset` takes over the song (its onsets thrown away); negative when the tool
// is missing.
double AubioOnsetSeconds() {
    const std::string command = "aubioonset -i '" + Song() + "' -B 512 -H 256 > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return status == 0 ? took.count() : -1.0;
}

double DecodeAndAnalyse(int threads, size_t& onsets) {
    engine::AnalysisSettings settings;
    settings.threads = threads;  // 1, or 4 as the game runs it
    auto decoded = engine::AudioDecoder::Decode(Song(), engine::AudioDecoder::kDefaultMaxSeconds);
    if (!decoded) return 0;
    auto analysis = engine::RhythmAnalyzer(settings).Analyze(std::move(*decoded), "song");
    analysis->Wait();
    onsets = analysis->onsets().size();
    return analysis->bpm();
}

void BM_DecodeWholeSong(benchmark::State& state) {
    Song();  // made before the clock runs
    for (auto _ : state) {
        auto decoded = engine::AudioDecoder::Decode(Song());
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_DecodeWholeSong)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeAndAnalyseSong(benchmark::State& state) {
    Song();
    size_t onsets = 0;
    double bpm = 0;
    for (auto _ : state) bpm = DecodeAndAnalyse(static_cast<int>(state.range(0)), onsets);
    state.counters["onsets"] = static_cast<double>(onsets);
    state.counters["bpm"] = bpm;
}
BENCHMARK(BM_DecodeAndAnalyseSong)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AubioOnsetTool(benchmark::State& state) {
    Song();
    for (auto _ : state) {
        if (AubioOnsetSeconds() < 0) {
            state.SkipWithError("aubioonset (aubio-tools) is not installed");
            return;
        }
    }
}
BENCHMARK(BM_AubioOnsetTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn, so that a busy machine weighs on them alike: ratio = ours / aubioonset's.
void BM_AnalysisAgainstAubioOnset(benchmark::State& state) {
    Song();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const double tool = AubioOnsetSeconds();
        if (tool < 0) {
            state.SkipWithError("aubioonset (aubio-tools) is not installed");
            return;
        }
        size_t onsets = 0;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DecodeAndAnalyse(4, onsets));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        ours += took.count();
        theirs += tool;
    }
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["aubioonset_s"] = theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(BM_AnalysisAgainstAubioOnset)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
