// Cost of the per-frame services: one tween step, a pooled take and give-back, a cached wait.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "utility/UtilityTypes.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/EaseUtilityTo.h"

using namespace QuillbeamGames;

namespace {

// Times a tween step and a pool round trip inside a small one-scene engine, and a wait lookup that
// needs no engine. World sets up the process-wide registry and singletons in its constructor and
// clears them in its destructor, so it has to be the first local of a benchmark and outlive
// everything made from it. One frame is stepped during set-up, which keeps first-frame work out of
// the timed loops.
struct World {
    World() {
        // The library may call a benchmark function several times, so registration starts from an
        // empty registry on each run.
        engine::TypeRegistry::Global().Reset();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        RegisterUtilityTypes(engine::TypeRegistry::Global());
        eng = std::make_unique<engine::Engine>();
        eng->CreateScene("Bench");
        GlobalTimer::Instance();
        eng->Step(1.0f / 60);
    }
    ~World() {
        // The engine goes first, while the registry and the singletons its objects may use are
        // still there; the registry is emptied last.
        eng.reset();
        GlobalTimer::ResetForTests();
        ObjectPoolManager::ResetForTests();
        engine::TypeRegistry::Global().Reset();
    }
    std::unique_ptr<engine::Engine> eng;
};

void BM_TweenStep(benchmark::State& state) {
    World world;
    float sink = 0;
    // A tween long enough never to end while measured.
    auto tween =
        EaseUtility::To(0.0f, 1.0f, 1e9f, EaseStyle::QuadEaseOut, [&](float v) { sink = v; });
    for (auto _ : state) {
        tween.MoveNext();
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_TweenStep);

void BM_PoolTakeAndGiveBack(benchmark::State& state) {
    World world;
    auto* templateObject = world.eng->CreateTemplate("Note");
    auto* poolable = templateObject->AddComponent<PoolableObject>();
    for (auto _ : state) {
        // Each take is matched by a give-back in the same pass, so this loop has at most one
        // object out at a time.
        PoolableObject* taken = ObjectPoolManager::GetObject(
            poolable, {1, 2, 3}, engine::Quaternion::Identity(), nullptr);
        taken->RecoverSelf();
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_PoolTakeAndGiveBack);

void BM_CachedSecondsWait(benchmark::State& state) {
    Yielders::ResetForTests();
    // Asks for 50 waits, 0 to 4.9 s, beforehand. The timed 2.5f equals the entry of i = 25, so the
    // loop measures a repeated request among many entries and not a first one.
    for (int i = 0; i < 50; ++i) Yielders::GetSecondsWait(0.1f * static_cast<float>(i));
    for (auto _ : state) benchmark::DoNotOptimize(Yielders::GetSecondsWait(2.5f));
}
BENCHMARK(BM_CachedSecondsWait);

}  // namespace
