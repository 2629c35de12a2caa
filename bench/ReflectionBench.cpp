// Cost of reading and calling members through the cached accessors against the registry's own
// records: a cache hit should cost one shared-lock map lookup on top of the call.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/TypeRegistry.h"
#include "utility/reflection/ReflectionUtility.h"
#include "utility/reflection/cache/ReflectorCaches.h"

namespace {

// Registers a small class in a registry of its own, then times reading, writing and calling its
// members, either straight through the registry's records or through ReflectionUtility. The
// records are looked up once in a fixture that all benchmarks share, while each run works on its
// own Model. Comparing the direct and the Fast figures for the same property shows what the cached
// path adds or saves.
class Model : public engine::Object {
  public:
    int count = 3;
    int Score() const { return m_score; }
    void SetScore(int v) { m_score = v; }
    int Add(int a, int b) { return a + b; }

  private:
    int m_score = 1;
};

// The pointers lead into the registry held beside them, so they are valid only as long as the
// fixture lives. They are used without a null check, so the names looked up must match the names
// registered.
struct Fixture {
    Fixture() {
        engine::RegisterEngineTypes(registry);
        registry.Class<Model>("Bench.Model")
            .Field("count", &Model::count)
            .Property("score", &Model::Score, &Model::SetScore)
            .Method("Add", &Model::Add);
        type = registry.FindByName("Bench.Model");
        field = type->FindMember("count");
        property = type->FindMember("score");
        method = type->FindMethod("Add");
    }
    engine::TypeRegistry registry;
    const engine::TypeInfo* type;
    const engine::MemberInfo* field;
    const engine::MemberInfo* property;
    const engine::MethodInfo* method;
};

// A function-local static is initialised once even when several threads arrive together, which the
// multi-threaded benchmarks rely on. Each benchmark calls this before its loop, so registration is
// not timed.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_RegistryGetProperty(benchmark::State& state) {
    Model model;
    auto* property = Shared().property;
    for (auto _ : state) benchmark::DoNotOptimize(property->Get(&model));
}
BENCHMARK(BM_RegistryGetProperty);

void BM_RegistryLookupByNameThenGet(benchmark::State& state) {
    Model model;
    auto* type = Shared().type;
    // Unlike the benchmark above, this finds the member by name on every pass; the gap between the
    // two figures is the cost of that lookup.
    for (auto _ : state) benchmark::DoNotOptimize(type->FindMember("score")->Get(&model));
}
BENCHMARK(BM_RegistryLookupByNameThenGet);

void BM_FastGetValueProperty(benchmark::State& state) {
    Model model;
    auto* property = Shared().property;
    for (auto _ : state)
        benchmark::DoNotOptimize(QuillbeamGames::ReflectionUtility::FastGetValue(property, &model));
}
// Runs with 1, 2 and 4 threads. Each thread has its own Model, so what they share is the member
// record and whatever the utility keeps, and contention there shows up in the figures.
BENCHMARK(BM_FastGetValueProperty)->ThreadRange(1, 4);

void BM_FastGetValueField(benchmark::State& state) {
    Model model;
    auto* field = Shared().field;
    for (auto _ : state)
        benchmark::DoNotOptimize(QuillbeamGames::ReflectionUtility::FastGetValue(field, &model));
}
BENCHMARK(BM_FastGetValueField);

void BM_FastSetValueProperty(benchmark::State& state) {
    Model model;
    auto* property = Shared().property;
    // Writes go through SetScore; reading the score after the loop keeps the stored value in use.
    for (auto _ : state) QuillbeamGames::ReflectionUtility::FastSetValue(property, &model, 5);
    benchmark::DoNotOptimize(model.Score());
}
BENCHMARK(BM_FastSetValueProperty);

void BM_FastInvoke(benchmark::State& state) {
    Model model;
    auto* method = Shared().method;
    // The arguments are boxed once, outside the loop, so the figure leaves that out. Their types
    // must match Add's two ints; the call gives 2 + 3 = 5.
    const std::vector<std::any> args{2, 3};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QuillbeamGames::ReflectionUtility::FastInvoke(method, &model, args));
}
BENCHMARK(BM_FastInvoke)->ThreadRange(1, 4);

}  // namespace
