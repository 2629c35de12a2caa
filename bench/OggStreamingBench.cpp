// Streaming playback of a 3-minute song: an Ogg Vorbis file (the shipped 22050 Hz mono clips
// chained into one stream of at least 180 s) decoded from disk block by block while the engine's
// virtual output device renders it at 48000 Hz through a mixer group, 1/60 s per frame. One
// iteration plays the whole 180 s; the "core_share" counter is the time spent over 180 s, and
// "bytes_per_music_s" what the decoder read from the file (its open included) per second of music.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/OggVorbisStream.h"

namespace {

constexpr double kSongSeconds = 180.0;

// Chains distinct shipped clips into one Ogg file until it holds the song's length.
std::filesystem::path MakeSong() {
    const char* env = std::getenv("RIDER_CONTENT");
    const std::filesystem::path content = env ? env : RIDER_SOURCE_CONTENT;
    const auto out = std::filesystem::temp_directory_path() /
                     ("rider_stream_bench_" + std::to_string(::getpid()) + ".ogg");
    std::ofstream song(out, std::ios::binary);
    double seconds = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "Audio")) {
        if (entry.path().extension() != ".ogg" || seconds >= kSongSeconds) continue;
        auto stream = engine::OggVorbisStream::Open(entry.path().string());
        if (!stream) continue;
        seconds += static_cast<double>((*stream)->frames()) / (*stream)->frequency();
        std::ifstream in(entry.path(), std::ios::binary);
        song << in.rdbuf();
    }
    return out;
}

void BM_StreamThreeMinuteSong(benchmark::State& state) {
    const auto path = MakeSong();
    engine::Engine eng;
    auto* scene = eng.CreateScene("Bench");
    auto mixer = engine::AudioMixer::Create("Mixer");
    auto music = mixer->AddGroup("Music");
    std::shared_ptr<engine::OggVorbisStream> stream =
        engine::OggVorbisStream::Open(path.string()).value_or(nullptr);
    auto clip = stream ? engine::AudioClip::CreateStreamed("Song", stream) : nullptr;
    if (!clip || clip->length() < kSongSeconds) {
        state.SkipWithError("the chained song is shorter than 3 minutes");
        return;
    }
    auto* source = engine::GameObject::Create("Music", scene)->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetOutputAudioMixerGroup(music);
    const int frames = static_cast<int>(kSongSeconds * 60);
    for (auto _ : state) {
        source->Stop();
        source->Play();
        for (int f = 0; f < frames; ++f) eng.Audio().Render(800);
    }
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSongSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const double musicSeconds = static_cast<double>(state.iterations()) * kSongSeconds;
    state.counters["bytes_per_music_s"] = static_cast<double>(stream->bytesRead()) / musicSeconds;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["seeks"] = static_cast<double>(stream->seeks());
    std::filesystem::remove(path);
}
BENCHMARK(BM_StreamThreeMinuteSong)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
