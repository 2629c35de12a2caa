// Cost of one eased interpolation per style after the style's function is cached: the per-frame
// work of every tweened value.
#include <benchmark/benchmark.h>

#include "utility/utilitys/EaseUtility.h"

namespace {

using QuillbeamGames::EaseStyle;
using QuillbeamGames::EaseUtility::EasedLerp;

void BM_EasedLerp(benchmark::State& state) {
    const auto style = static_cast<EaseStyle>(state.range(0));
    EasedLerp(0.0f, 1.0f, 0.5f, style);  // fills the cache outside the timing
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EasedLerp(0.0f, 10.0f, t, style));
        t += 0.001f;
        if (t > 1.0f) t = 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EasedLerp)->DenseRange(0, 36);

}  // namespace
