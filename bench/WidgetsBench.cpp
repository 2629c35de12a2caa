// Costs of the widgets' frame work: filling a marquee's label (rich-text measuring after each
// appended copy), one frame of a scrolling marquee, and a forced layout rebuild of a row of
// buttons with preferred widths.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UITypes.h"
#include "game/screens/UI_Marquee.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace {

using namespace engine;

// Both anchors and the pivot sit at the parent's lower left corner. With the anchors equal, the
// parent's size adds nothing, so the size delta is the rect's whole size.
GameObject* Rect(GameObject* parent, float w, float h) {
    auto* go = RectTransform::CreateUIObject("R", parent);
    auto* r = RectTransform::Of(go);
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({w, h});
    return go;
}

// The world each widget benchmark runs in. The engine member is constructed before the constructor
// body registers the types, and the destructor body resets the timer while the engine still
// exists, since members are destroyed after it.
struct Scene {
    Scene() {
        TypeRegistry::Global().Reset();
        RegisterEngineTypes(TypeRegistry::Global());
        ResetUIState();
        engine.CreateScene("Bench");
        QuillbeamGames::GlobalTimer::Instance();
        canvas = RectTransform::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
    }
    ~Scene() { QuillbeamGames::GlobalTimer::ResetForTests(); }
    // A marquee over an area 600 wide with a label of size 24 (cells 14.4 wide).
    Game::UI_Marquee* Marquee() {
        auto* area = Rect(canvas, 600, 40);
        // Kept inactive while it is put together, so the marquee first becomes active with its
        // rect, text and font size already set.
        area->SetActive(false);
        auto* label = Rect(area, 600, 40)->AddComponent<RichTextLabel>();
        label->m_fontSize = 24;
        // 18 characters of 14.4 make 259.2, so one copy of the text covers less than half of the
        // 600 wide area.
        label->SetText("Next: Neon Skyline");
        auto* marquee = area->AddComponent<Game::UI_Marquee>();
        marquee->rect.Reset(RectTransform::Of(area));
        marquee->text.Reset(label);
        area->SetActive(true);
        return marquee;
    }
    Engine engine;
    GameObject* canvas;
};

void BM_MarqueeSetText(benchmark::State& state) {
    Scene scene;
    auto* marquee = scene.Marquee();
    for (auto _ : state) {
        marquee->SetText("Next: Neon Skyline", 45, true);
        benchmark::DoNotOptimize(marquee->preferredWidth);
    }
}
BENCHMARK(BM_MarqueeSetText);

void BM_MarqueeScrollFrame(benchmark::State& state) {
    Scene scene;
    auto* marquee = scene.Marquee();
    marquee->Scroll(true);
    // Each iteration is a whole engine step, so the figure covers everything in the scene, not the
    // marquee alone.
    for (auto _ : state) scene.engine.Step(1.0f / 60);
    benchmark::DoNotOptimize(marquee->tmpScrollValue);
}
BENCHMARK(BM_MarqueeScrollFrame);

void BM_RowLayoutRebuild(benchmark::State& state) {
    Scene scene;
    auto* row = Rect(scene.canvas, 1000, 120);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetChildControlWidth(true);
    group->SetSpacing(10);
    // Widths grow by one per button so that they all differ: with 3 buttons 80 + 81 + 82 and two
    // gaps of 10 make 263, with 8 they make 738, both within the row's 1000.
    for (int i = 0; i < state.range(0); ++i)
        Rect(row, 10, 10)->AddComponent<LayoutElement>()->SetPreferredWidth(80.0f + i);
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(row));
}
BENCHMARK(BM_RowLayoutRebuild)->Arg(3)->Arg(8);

}  // namespace
