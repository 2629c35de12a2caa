// Cost of one pass of the page framework's micro routine runner over many live routines, and
// of adding a routine (its first step runs inside the call).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Block.h"
#include "viewsystem/MicroRoutineRunner.h"

namespace {

engine::Block Forever(int* counter) {
    while (true) {
        ++*counter;
        co_yield nullptr;
    }
}

engine::Block Short(int* counter) {
    ++*counter;
    co_yield nullptr;
}

void BM_RunnerPass(benchmark::State& state) {
    int counter = 0;
    ViewSystem::MicroRoutineRunner runner(nullptr);
    for (int i = 0; i < state.range(0); ++i) runner.AddRoutine(Forever(&counter));
    for (auto _ : state) runner.Step();
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunnerPass)->Arg(100)->Arg(1000);

void BM_AddAndFinish(benchmark::State& state) {
    int counter = 0;
    ViewSystem::MicroRoutineRunner runner(nullptr);
    for (auto _ : state) {
        runner.AddRoutine(Short(&counter));
        runner.Step();
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_AddAndFinish);

}  // namespace
