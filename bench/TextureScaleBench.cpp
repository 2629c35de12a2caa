/*
 * Times a threaded resize of a generated gradient texture, once for each pairing of filter and
 * processor count. The source is built once per run and copied for each iteration with the clock
 * paused, so the copy stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "engine/Texture2D.h"
#include "utility/utilitys/TextureScale.h"

using QuillbeamGames::TextureScale;

namespace {

engine::Texture2D Source() {
    engine::Texture2D t(512, 512, engine::TextureFormat::RGBA32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) t.SetPixel(x, y, {x / 511.0f, y / 511.0f, 0.5f, 1.0f});
    return t;
}

// 512 x 512 to 1024 x 768; argument 0: bilinear or nearest; argument 1: processors (0: the
// machine's).
void BM_ThreadedScale(benchmark::State& state) {
    const bool bilinear = state.range(0) != 0;
    TextureScale::SetProcessorCount(static_cast<int>(state.range(1)));
    const engine::Texture2D source = Source();
    for (auto _ : state) {
        state.PauseTiming();
        // The resize changes the texture it is given, so without a new copy later iterations would
        // start from 1024 x 768.
        engine::Texture2D t = source;
        state.ResumeTiming();
        TextureScale::ThreadedScale(t, 1024, 768, bilinear);
        benchmark::DoNotOptimize(t.GetRawTextureData().data());
    }
    // Items are destination pixels, 786,432 per iteration.
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
    TextureScale::ResetForTests();
}

}  // namespace

BENCHMARK(BM_ThreadedScale)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);
