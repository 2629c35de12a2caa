// Cost of the engine's tween step: 1,000 live tweens advanced once per frame. The figure
// reported per iteration is one frame; "ns per tween step" divides it by the tweens stepped.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace {

constexpr int kTweens = 1000;

float Quad(float t) {
    return t * t;
}

// Value tweens with an ease, each writing one float.
void BM_TweenStepValues(benchmark::State& state) {
    engine::Engine eng;
    std::vector<float> sinks(kTweens);
    for (int i = 0; i < kTweens; ++i)
        eng.Tweens().Value(0.0f, 1.0f, 1e9f, [&sinks, i](float v) { sinks[i] = v; }).SetEase(Quad);
    for (auto _ : state) {
        eng.Tweens().Step(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(sinks.data());
    }
    state.counters["ns per tween step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStepValues);

// Local moves of 1,000 objects: each step checks its object is alive and writes its transform.
void BM_TweenStepTransforms(benchmark::State& state) {
    engine::Engine eng;
    engine::Scene* scene = eng.CreateScene("Bench");
    for (int i = 0; i < kTweens; ++i) {
        auto* go = engine::GameObject::Create("T", scene);
        engine::LocalMoveTo(*go->transform(), {1, 2, 3}, 1e9f);
    }
    for (auto _ : state) eng.Tweens().Step(1.0f / 60, 1.0f / 60);
    state.counters["ns per tween step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStepTransforms);

}  // namespace
