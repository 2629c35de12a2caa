// One frame of the engine's virtual output device: 800 frames (1/60 s at 48 kHz) mixed from 32
// playing sources, half of them looping 44.1 kHz clips (interpolated), through four mixer groups.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

void BM_AudioDeviceFrame(benchmark::State& state) {
    engine::Engine eng;
    auto* scene = eng.CreateScene("Bench");
    auto mixer = engine::AudioMixer::Create("Mixer");
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> groups = {
        mixer->AddGroup("Sfx"), mixer->AddGroup("Voice"), mixer->AddGroup("Music"),
        mixer->AddGroup("Lobby")};
    auto exact = engine::AudioClip::Create("exact", 48000 * 4, 2, 48000);
    auto resampled = engine::AudioClip::Create("resampled", 44100 * 4, 2, 44100);
    const int sources = static_cast<int>(state.range(0));
    for (int i = 0; i < sources; ++i) {
        auto* source =
            engine::GameObject::Create("Source", scene)->AddComponent<engine::AudioSource>();
        source->SetClip(i % 2 ? resampled : exact);
        source->SetLoop(true);
        source->SetOutputAudioMixerGroup(groups[static_cast<size_t>(i) % groups.size()]);
        source->Play();
    }
    for (auto _ : state) {
        eng.Audio().Render(800);
    }
    state.SetItemsProcessed(state.iterations() * 800);
}
BENCHMARK(BM_AudioDeviceFrame)->Arg(32);

}  // namespace
