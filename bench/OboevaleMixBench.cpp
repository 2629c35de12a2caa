// OboevaleMixBench.cpp - cost of the native mix: one burst of a source's output with many
// renderers playing (the game's source: 48 kHz, 96-frame bursts, up to 128 renderers).
#include <benchmark/benchmark.h>

#include <vector>

#include "audio_binding/native/Oboevale.h"

namespace {

void BM_MixOneBurst(benchmark::State& state) {
    oboevale_test_reset();
    oboevale_test_set_device_mode(OBOEVALE_DEVICE_MANUAL);
    OboevaleHandle source = OboeAudioSource_Ctor();
    char message[300];
    OboeAudioSource_Create(source, 48000, 12, 1, 0, message, 384, 128);
    OboevaleHandle clip = OboeAudioClip_Ctor();
    OboeAudioClip_Alloc(clip, 48000, 1);
    float* samples = OboeAudioClip_GetBuffer(clip);
    for (int i = 0; i < 48000; ++i) samples[i] = static_cast<float>(i % 100) / 100.0f;
    for (int64_t i = 0; i < state.range(0); ++i) {
        OboevaleHandle renderer = OboeAudioClipRenderer_Ctor(clip, 1, 1, 0);
        OboeAudioClipRenderer_SetCurrentFrame(renderer, static_cast<int32_t>(i * 37));
        OboeAudioSource_AddRenderer(source, renderer);
    }
    std::vector<float> out(2 * 96);
    for (auto _ : state) {
        oboevale_test_pump_output(source, out.data(), 96);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 96);
    oboevale_test_reset();
}
BENCHMARK(BM_MixOneBurst)->Arg(1)->Arg(16)->Arg(128);

}  // namespace
