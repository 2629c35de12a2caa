// The main thread's cost of the simulated ad network per frame: a frame with nothing due (the
// usual one), and a frame that hands one load answer to the worker thread and waits for it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/SimulatedAdNetwork.h"

namespace {

using engine::AdScript;
using engine::SimulatedAdNetwork;

void BM_AdNetworkIdleFrame(benchmark::State& state) {
    SimulatedAdNetwork network(AdScript{});
    for (auto _ : state) network.Advance(1.0 / 60.0);
}
BENCHMARK(BM_AdNetworkIdleFrame);

void BM_AdNetworkFrameWithOneAnswer(benchmark::State& state) {
    AdScript script;
    script.defaults.fill = true;
    script.defaults.loadDelay = 0.0;
    SimulatedAdNetwork network(script);
    int answers = 0;
    for (auto _ : state) {
        network.Load(engine::AdSdkFormat::Rewarded, "unit",
                     [&answers](std::shared_ptr<engine::AdSdkAd> ad, const engine::AdSdkError*) {
                         answers += ad ? 1 : 0;
                     });
        network.Advance(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(answers);
}
BENCHMARK(BM_AdNetworkFrameWithOneAnswer);

}  // namespace
