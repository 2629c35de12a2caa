// Cost of one frame of the recycling list: 240 items, a 1000 unit viewport over cells 100 units
// apart (ten in view, eleven while between two rows), each cell an image with a label. Ranges:
// 0 the list stands still (the frame loop over its cells), 1 it scrolls 0.37 strides a frame
// (cells leave, come back and are handed new items), 2 the same plus collecting the canvas's
// batches (what drawing the frame would add).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UITypes.h"

namespace {

using namespace engine;

class RowCell : public ScrollRectCell<std::string> {
  public:
    void UpdateContent(const std::string& item) override {
        if (!label) label = gameObject()->GetComponentInChildren<Text>(true);
        if (label) label->SetText(item);
    }
    Text* label = nullptr;
};

class RowList : public RecyclingScrollView<std::string> {};

void BM_RecyclingListFrame(benchmark::State& state) {
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    TypeRegistry::Global().Reset();
    RegisterEngineTypes(TypeRegistry::Global());
    TypeRegistry::Global().Class<RowCell>("Bench.RowCell").Base<ScrollRectCellBase>();
    ResetUIState();
    Screen::SetResolution(720, 1280);
    Engine engine;
    engine.CreateScene("Bench");
    auto* canvas = RectTransform::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    auto* cell = RectTransform::CreateUIObject("Row", canvas);
    cell->AddComponent<RowCell>();
    cell->AddComponent<Image>();
    RectTransform::CreateUIObject("Title", cell)->AddComponent<Text>()->m_fontSize = 24;
    cell->SetActive(false);
    auto* view = RectTransform::CreateUIObject("List", canvas);
    RectTransform::Of(view)->SetSizeDelta({700, 1000});
    auto* list = view->AddComponent<RowList>();
    list->SetCellTemplate(cell);
    list->m_CellSize = 90;
    list->m_Spacing = 10;
    std::vector<std::string> items;
    for (int i = 0; i < 240; ++i) items.push_back("Song " + std::to_string(i));
    list->UpdateContents(items);
    Scroller* scroller = list->scroller();
    const int mode = static_cast<int>(state.range(0));
    engine.Step(1.0f / 60);
    float position = 0;
    for (auto _ : state) {
        if (mode >= 1) {
            position += 0.37f;
            if (position > scroller->maxPosition()) position = 0;
            scroller->SetPosition(position);
        }
        engine.Step(1.0f / 60);
        if (mode == 2) benchmark::DoNotOptimize(CanvasDrawer::Collect().size());
    }
    state.counters["cells"] = list->cellCount();
}
BENCHMARK(BM_RecyclingListFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
