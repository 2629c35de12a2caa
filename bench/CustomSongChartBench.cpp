// The own-music chart of a 3-minute 44.1 kHz stereo song: the generation alone from an analysis
// already made (the part that runs in one frame), and the whole path the import takes (decoding,
// analysis on its worker threads, generation). Wall-clock time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/AudioClip.h"
#include "game/songs/EngineMusicAnalyzer.h"
#include "game/songs/SongSaveDataManager.h"

namespace {

// Writes a made song to a WAV file and drives the library's coroutines over it to their end on the
// calling thread. Song makes the file once, LoadClip decodes it through the library's runner, and
// Chart hands a clip to PrepareCustomSong and returns the number of notes left in the song. Both
// benchmarks go through Chart and differ in the analyzer each puts into the static musicAnalyzer
// beforehand: the real one, or a Replay that hands back a finished analysis.
void Put(std::ofstream& out, uint32_t v, int bytes) {
    // Lowest byte first, as WAV needs on any host: 44100 is 0xAC44, so four bytes come out as 44
    // AC 00 00.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A made song: a click every half second over a hum whose pitch changes every 30 seconds, as a
// 16-bit stereo WAV in the temporary folder; removed when the benchmark ends.
const std::string& Song() {
    // Built on the first call and kept until the program exits, so later calls only return the
    // path.
    static const struct MadeFile {
        std::string path = (std::filesystem::temp_directory_path() / "rider_chart_bench.wav");
        MadeFile() {
            const int rate = 44100;
            const uint32_t frames = 180u * rate;
            std::ofstream out(path, std::ios::binary);
            out << "RIFF";
            // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format
            // chunk, 8 of the data chunk's header, then 4 bytes a frame. With 7,938,000 frames
            // that is 31,752,036.
            Put(out, 36 + frames * 4, 4);
            out << "WAVEfmt ";
            Put(out, 16, 4);
            Put(out, 1, 2);
            Put(out, 2, 2);
            Put(out, rate, 4);
            Put(out, rate * 4, 4);
            Put(out, 4, 2);
            Put(out, 16, 2);
            out << "data";
            Put(out, frames * 4, 4);
            for (uint32_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double since = std::fmod(t, 0.5);
                // The floor steps from 0 to 5 over the 180 seconds, so the hum climbs from 110 Hz
                // to 385 Hz in steps of 55.
                double v = 0.1 * std::sin(2 * M_PI * (110.0 + 55.0 * std::floor(t / 30)) * t);
                // The click lasts 30 ms and has decayed to about 1% by then, so cutting it off
                // adds no second onset. Hum and click together stay within 0.8, which scales to
                // 25,600 and fits 16 bits.
                if (since < 0.03) v += 0.7 * std::exp(-since * 150) * std::sin(2 * M_PI * 2000 * t);
                // Going through int16_t first keeps the sign bits of negative samples; the same
                // value is then written to both channels.
                const auto s = static_cast<uint16_t>(static_cast<int16_t>(v * 32000));
                Put(out, s, 2);
                Put(out, s, 2);
            }
        }
        ~MadeFile() {
            std::error_code error;
            std::filesystem::remove(path, error);
        }
    } song;
    return song.path;
}

// Runs a coroutine depth first: a yielded block is finished before its parent moves on. Any other
// yield becomes a 200 microsecond sleep instead of a frame, which leaves the processor to worker
// threads but counts towards the measured time.
void RunToEnd(engine::Block block) {
    while (block.MoveNext()) {
        if (block.Current().IsBlock())
            RunToEnd(block.Current().AsBlock());
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

Game::SongSaveDataManager& Library() {
    static Game::SongSaveDataManager library;
    // The settings are filled in on the first call only; later calls find them in place and get
    // the same library.
    if (library.customSongSetting.empty()) {
        Game::CustomSongSetting setting;
        using T = Game::NormalNoteTrack;
        setting.algorithmPathData.trackData = {T::LeftTop, T::Top,    T::RightTop,
                                               T::Right,   T::Center, T::Left};
        library.customSongSetting = {setting, setting, setting};
    }
    return library;
}

std::shared_ptr<engine::AudioClip> LoadClip() {
    std::shared_ptr<engine::AudioClip> clip;
    auto& library = Library();
    // Without this, a clip cached by an earlier iteration could stand in for the decoding that is
    // being timed.
    library.customAudioClipCache.clear();
    // The callback writes to a local by reference, which holds because RunToEnd finishes the
    // coroutine before this function returns.
    RunToEnd(Game::SongSaveDataManager::LoadCustomMusicRunner(
        &library, Song(), [&clip](std::shared_ptr<engine::AudioClip> c) { clip = c; }));
    return clip;
}

size_t Chart(const std::shared_ptr<engine::AudioClip>& clip) {
    // A new song for each call, so the count never includes notes from an earlier iteration.
    auto song = std::make_shared<Game::RuntimeSongData>();
    song->isCustomSong = true;
    song->_song = clip;
    Game::SongSaveDataManager::customSongData = song;
    RunToEnd(Game::SongSaveDataManager::PrepareCustomSong(&Library(), song, nullptr,
                                                          Game::SongPackType::B));
    return song->normalNoteDatas.size();
}

// Decoding, the analysis and the chart, as the import runs them.
void BM_ImportChartOfThreeMinuteSong(benchmark::State& state) {
    // Makes the file before the loop, so writing it is not timed.
    Song();
    Game::EngineMusicAnalyzer analyzer;
    Game::SongSaveDataManager::musicAnalyzer = &analyzer;
    size_t notes = 0;
    for (auto _ : state) notes = Chart(LoadClip());
    state.counters["notes"] = static_cast<double>(notes);
}
// Real time is needed because the main thread sleeps while the workers analyse, and its own
// processor time would miss both.
BENCHMARK(BM_ImportChartOfThreeMinuteSong)->Unit(benchmark::kMillisecond)->UseRealTime();

// The generation alone: the analysis is made once, each iteration charts its results.
class Recorded : public Game::IMusicAnalysis {
  public:
    // Copies the results out at once, so the source analysis must already be done when this is
    // called.
    explicit Recorded(std::shared_ptr<Game::IMusicAnalysis> from)
        : beats(from->Beats()), onsets(from->Onsets()), segments(from->TrackValues("Segments")) {}
    float progress() const override { return 1; }
    bool isDone() const override { return true; }
    std::vector<Game::AnalysisBeat> Beats() const override { return beats; }
    std::vector<Game::AnalysisOnset> Onsets() const override { return onsets; }
    // The name asked for is ignored: only "Segments" was recorded, and it is returned for any
    // name.
    std::vector<Game::AnalysisTrackValue> TrackValues(const std::string&) const override {
        return segments;
    }
    std::vector<Game::AnalysisBeat> beats;
    std::vector<Game::AnalysisOnset> onsets;
    std::vector<Game::AnalysisTrackValue> segments;
};

class Replay : public Game::IMusicAnalyzer {
  public:
    std::shared_ptr<Game::IMusicAnalysis> recorded;
    std::shared_ptr<Game::IMusicAnalysis> Analyze(std::shared_ptr<engine::AudioClip>) override {
        return recorded;
    }
};

void BM_ChartGenerationAlone(benchmark::State& state) {
    // Decoded once outside the loop, so the iterations share one clip and time no decoding.
    auto clip = LoadClip();
    Game::EngineMusicAnalyzer analyzer;
    auto live = analyzer.Analyze(clip);
    while (!live->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Replay replay;
    replay.recorded = std::make_shared<Recorded>(live);
    Game::SongSaveDataManager::musicAnalyzer = &replay;
    size_t notes = 0;
    for (auto _ : state) notes = Chart(clip);
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(BM_ChartGenerationAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
