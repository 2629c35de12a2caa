// Cost of one tasklet step: an executor of 10,000 live tasklets, each running a block that waits
// one step forever, stepped for 1,000 frames per iteration.
#include <benchmark/benchmark.h>

#include "kestrel/Executor.h"
#include "kestrel/ExecutorExtensions.h"

namespace {

using Dunmere::Kestrel::Executor;
using Dunmere::Kestrel::ExecutorExtensions;

constexpr int kTasklets = 10000;
constexpr int kFrames = 1000;
constexpr float kFrameDelta = 1.0f / 60.0f;

engine::Block Endless() {
    for (;;) co_yield nullptr;
}

void BM_StepLiveTasklets(benchmark::State& state) {
    Executor executor;
    for (int i = 0; i < kTasklets; ++i) ExecutorExtensions::Add(executor, Endless());
    executor.Resume(kFrameDelta);  // first advance of every block, outside the timing
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) executor.Resume(kFrameDelta);
        benchmark::ClobberMemory();
    }
    if (executor.Count() != static_cast<std::size_t>(kTasklets))
        state.SkipWithError("a tasklet finished");
    const double steps = static_cast<double>(kTasklets) * kFrames;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * steps));
    // Seconds per step, shown with its SI prefix (n = nanoseconds).
    state.counters["time_per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepLiveTasklets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
