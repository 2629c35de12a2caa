// The home list's own work over a generated library of 10 packs × 24 songs (three groups of 8,
// three packs of unlock method 2, every third song locked): building the mixed default order,
// which scores every remaining song for every slot (quadratic, built once per list), and one tab
// rebuild from the built order (filter, stable sort, special cells, hand-over to the recycling
// list and its ten cells in view; the cells only keep their entry).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineObject.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UITypes.h"
#include "game/screens/UI_SongListFull.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"

namespace {

constexpr int kPacks = 10;
constexpr int kSongsPerGroup = 8;

// A cell that only keeps its entry: the list's own share of handing entries to cells.
class BenchCell : public engine::ScrollRectCell<Game::SongItemFullItem, Game::SongScrollContext> {
  public:
    void UpdateContent(const Game::SongItemFullItem& item) override { shown = item; }
    Game::SongItemFullItem shown;
};

struct Library {
    Library() {
        engine::TypeRegistry::Global().Reset();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::ResetUIState();
        engine::TypeRegistry::Global()
            .Class<BenchCell>("Bench.Cell")
            .Base<engine::ScrollRectCellBase>();
        engine.CreateScene("Bench");
        for (int p = 0; p < kPacks; ++p) {
            auto pack = std::make_shared<Game::RuntimePackData>();
            pack->id = "Pack_" + std::to_string(p);
            pack->isLicenseValid = true;
            pack->unlockMethod = static_cast<Game::SongPackUnlockMethod>(p % 4 == 3 ? 2 : p % 2);
            for (int g = 0; g < 3; ++g) {
                for (int s = 0; s < kSongsPerGroup; ++s) {
                    auto song = std::make_shared<Game::RuntimeSongData>();
                    song->id = pack->id + "_" + std::to_string(g) + "_" + std::to_string(s);
                    song->title = "Title " + std::to_string((p * 7 + s) % 40);
                    song->bpm = static_cast<float>(90 + (p * 13 + s * 5) % 80);
                    song->isLicenseValid = s % 3 != 2;
                    song->isNew = s % 4 == 0;
                    song->SetParentPack(pack.get(), static_cast<Game::SongPackType>(g));
                    data.songDatas.push_back(song);
                }
            }
            data.packDatas.push_back(pack);
        }
        data.IsInit = true;
    }
    Game::UI_SongListFull* NewList() {
        if (!canvas) {
            engine::Screen::SetResolution(1080, 1920);
            canvas = engine::RectTransform::CreateUIObject("Canvas", nullptr);
            canvas->AddComponent<engine::Canvas>();
        }
        auto* go = engine::RectTransform::CreateUIObject("List", canvas);
        auto* rect = engine::RectTransform::Of(go);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({1080, 1000});
        auto* cell = engine::GameObject::CreateChild("Cell", go);
        cell->AddComponent<engine::RectTransform>();
        cell->AddComponent<BenchCell>();
        cell->SetActive(false);
        auto* list = go->AddComponent<Game::UI_SongListFull>();
        list->SetCellTemplate(cell);
        list->songDataManager = &data;
        return list;
    }

    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    Game::SongSaveDataManager data;
};

void BM_MixedDefaultOrder(benchmark::State& state) {
    Library library;
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = library.NewList();
        state.ResumeTiming();
        benchmark::DoNotOptimize(list->GetMixedDefaultList().size());
        state.PauseTiming();
        engine::EngineObject::DestroyImmediate(list->gameObject());
        state.ResumeTiming();
    }
    state.counters["songs"] = static_cast<double>(library.data.songDatas.size());
}
BENCHMARK(BM_MixedDefaultOrder)->Unit(benchmark::kMillisecond);

void BM_TabRebuild(benchmark::State& state) {
    Library library;
    auto* list = library.NewList();
    list->GetMixedDefaultList();
    int tab = 0;
    for (auto _ : state) {
        list->ShowTab(tab);
        tab = (tab + 1) % 6;
        benchmark::DoNotOptimize(list->DataCount());
    }
    state.counters["cells"] = static_cast<double>(list->visibleCells().size());
}
BENCHMARK(BM_TabRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
