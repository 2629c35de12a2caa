// Cost of saving and loading one entity through the mapper over the SQLite store (in memory,
// so the figure is the mapper's and SQLite's, not the disk's), and of a cloud snapshot.
#include <benchmark/benchmark.h>

#include "engine/EnumTable.h"
#include "engine/PreferenceStore.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/EntityToPrefsTypes.h"
#include "entity_to_prefs/PrefsCache.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "entity_to_prefs/providers/PrefsStoreProvider.h"

namespace {

// Saves, loads and snapshots a small record through the static mapper and provider, whose state is
// global. Setup rebuilds that state: it registers the record's members with attributes that mark
// one as the entity's id and the other five as stored fields, then installs a provider over an
// empty store. Each benchmark calls it before touching the mapper, so no records carry over from
// an earlier run.
class SongRecord : public engine::Object {
  public:
    std::string id = "Song_001";
    bool isFullCombo = true;
    bool passed = true;
    bool isNew = false;
    float score = 123456.0f;
    std::vector<int32_t> prizes{1, 2, 3};
};

// The order matters: the registry is emptied before anything is registered, and the engine's and
// the mapper's own types go in before the class that uses their attributes.
void Setup() {
    auto& r = engine::TypeRegistry::Global();
    r.Reset();
    EntityToPrefs::PrefsCache::Reset();  // it points into the registry's records
    engine::RegisterEngineTypes(r);
    EntityToPrefs::RegisterEntityToPrefsTypes(r);
    // Makes a new attribute list at each call, so that every stored field gets its own.
    auto F = [] { return engine::AttributeList{EntityToPrefs::PrefsFieldAttribute::Make()}; };
    constexpr auto P = engine::Access::Public;
    r.Class<SongRecord>("Bench.SongRecord")
        .Base<engine::Object>()
        .Field("id", &SongRecord::id, P, {EntityToPrefs::PrefsEntityIdAttribute::Make()})
        .Field("isFullCombo", &SongRecord::isFullCombo, P, F())
        .Field("passed", &SongRecord::passed, P, F())
        .Field("isNew", &SongRecord::isNew, P, F())
        .Field("score", &SongRecord::score, P, F())
        .Field("prizes", &SongRecord::prizes, P, F());
    // The old provider is dropped before a new one is set over a freshly opened store.
    EntityToPrefs::PrefsProvider::Reset();
    EntityToPrefs::PrefsProvider::SetProvider(std::make_shared<EntityToPrefs::PrefsStoreProvider>(
        std::shared_ptr<engine::PreferenceStore>(engine::PreferenceStore::OpenInMemory())));
}

void BM_SaveEntity(benchmark::State& state) {
    Setup();
    SongRecord song;
    // The id stays the same, so after the first pass this measures overwriting existing keys, not
    // a growing store.
    for (auto _ : state) EntityToPrefs::PrefsMapper::Save(song);
}
BENCHMARK(BM_SaveEntity);

void BM_LoadEntity(benchmark::State& state) {
    Setup();
    SongRecord song;
    // Saved once outside the timing so that Load finds stored values. It loads into the same
    // object, whose id selects the record, and brings back the values it already holds.
    EntityToPrefs::PrefsMapper::Save(song);
    for (auto _ : state) EntityToPrefs::PrefsMapper::Load(song);
}
BENCHMARK(BM_LoadEntity);

// A snapshot of N songs' keys (five keys each), compressed.
void BM_CompressedSnapshot(benchmark::State& state) {
    Setup();
    SongRecord song;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // A new id per song keeps the records apart; with one id they would overwrite each other.
        // An argument of 100 gives Song_0 to Song_99, which is 500 keys.
        song.id = "Song_" + std::to_string(i);
        EntityToPrefs::PrefsMapper::Save(song);
    }
    for (auto _ : state) {
        // Taking the snapshot and compressing it are both inside the timed loop, so the figure is
        // their sum.
        auto bytes = EntityToPrefs::PrefsProvider::GetCompressSnapShot(
            EntityToPrefs::PrefsProvider::GetSnapShot());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CompressedSnapshot)->Arg(100)->Arg(400);

}  // namespace
