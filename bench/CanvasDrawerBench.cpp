// Cost of collecting the UI's batches once per frame (CanvasDrawer::Collect): a menu-like screen
// of images and labels, glyphs already in the atlas (the steady state of a frame), and the
// raycast of one tap over it; and the run's combo label, laid out again every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UITypes.h"

namespace {

using namespace engine;

GameObject* Rect(GameObject* parent, float x, float y, float w, float h) {
    auto* go = RectTransform::CreateUIObject("R", parent);
    auto* r = RectTransform::Of(go);
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({w, h});
    r->SetAnchoredPosition({x, y});
    return go;
}

// `images` pictures, one label of 24 characters on every fourth; `centred` labels sit in the
// middle of their rectangles, each line on its own.
void BuildScreen(int images, bool centred = false) {
    auto* canvas = RectTransform::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < images; ++i) {
        auto* go =
            Rect(canvas, static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 90, 96, 86);
        go->AddComponent<Image>()->SetColor({0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, 1});
        if (i % 4 == 0) {
            auto* label = Rect(go, 4, 4, 88, 78)->AddComponent<Text>();
            label->SetText("Song " + std::to_string(i) + ": the long title");
            label->m_fontSize = 18;
            if (centred) {
                label->m_HorizontalAlignment = HorizontalAlignmentOptions::Center;
                label->m_VerticalAlignment = VerticalAlignmentOptions::Middle;
            }
        }
    }
}

void CollectBatches(benchmark::State& state, bool centred) {
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    TypeRegistry::Global().Reset();
    RegisterEngineTypes(TypeRegistry::Global());
    ResetUIState();
    Engine engine;
    engine.CreateScene("Bench");
    BuildScreen(static_cast<int>(state.range(0)), centred);
    CanvasDrawer::Collect();  // rasterises the glyphs outside the timing
    size_t vertices = 0;
    for (auto _ : state) {
        auto batches = CanvasDrawer::Collect();
        vertices = 0;
        for (const auto& b : batches) vertices += b.vertices.size();
        benchmark::DoNotOptimize(batches.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CollectBatches(benchmark::State& state) {
    CollectBatches(state, false);
}
BENCHMARK(BM_CollectBatches)->Arg(50)->Arg(200);

// The same screen with its labels centred (one more pass over each line's glyph advances).
void BM_CollectBatchesCentred(benchmark::State& state) {
    CollectBatches(state, true);
}
BENCHMARK(BM_CollectBatchesCentred)->Arg(50)->Arg(200);

void BM_RaycastOneTap(benchmark::State& state) {
    TypeRegistry::Global().Reset();
    RegisterEngineTypes(TypeRegistry::Global());
    ResetUIState();
    Engine engine;
    engine.CreateScene("Bench");
    BuildScreen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({450, 400}).size());
}
BENCHMARK(BM_RaycastOneTap)->Arg(200);

// The combo label of the run's HUD as it changes every frame: a centred rich-text count over its
// rating, the rating at half size (range 1) or at the label's size (range 0), glyphs already in
// the atlas. Each iteration lays the label out again and collects its batch.
void BM_CollectComboLabel(benchmark::State& state) {
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    TypeRegistry::Global().Reset();
    RegisterEngineTypes(TypeRegistry::Global());
    ResetUIState();
    Engine engine;
    engine.CreateScene("Bench");
    auto* canvas = RectTransform::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    auto* label = Rect(canvas, 320, 1340, 440, 200)->AddComponent<RichTextLabel>();
    label->m_fontSize = 80;
    label->m_HorizontalAlignment = HorizontalAlignmentOptions::Center;
    label->m_VerticalAlignment = VerticalAlignmentOptions::Middle;
    const std::string rating = state.range(0) ? "<color=#62F9FF><size=50%>Perfect</size></color>"
                                              : "<color=#62F9FF>Perfect</color>";
    label->SetText("0123456789\n" + rating);
    CanvasDrawer::Collect();  // rasterises the glyphs outside the timing
    int combo = 0;
    for (auto _ : state) {
        combo = combo % 500 + 1;
        label->SetText(std::to_string(combo) + "\n" + rating);
        auto batches = CanvasDrawer::Collect();
        benchmark::DoNotOptimize(batches.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollectComboLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
