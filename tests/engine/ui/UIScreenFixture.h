#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIBatch.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"

namespace ui_screen_test {

// A fresh engine with an empty scene, the UI, input and resource state reset around the test,
// and helpers that build canvases and rectangles in pixels.
class UIScreenTest : public testing_support::EngineTest {
  protected:
    UIScreenTest() {
        engine::ResetUIState();
        engine::Input::Reset();
        engine::Resources::Clear();
        E().CreateScene("Screen");
    }
    ~UIScreenTest() override {
        eng.reset();
        engine::ResetUIState();
        engine::Input::Reset();
        engine::Resources::Clear();
    }

    // A root canvas (with a raycaster) drawn at `order`.
    engine::GameObject* MakeCanvas(const std::string& name, int order = 0) {
        auto* go = engine::RectTransform::CreateUIObject(name, nullptr);
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        go->AddComponent<engine::GraphicRaycaster>();
        return go;
    }
    // A rectangle under `parent`: anchors, pivot, size delta and anchored position.
    static engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 pivot, engine::Vector2 size,
                                        engine::Vector2 position) {
        auto* go = engine::RectTransform::CreateUIObject(name, parent);
        auto* r = engine::RectTransform::Of(go);
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetPivot(pivot);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return go;
    }
    // A rectangle with its lower-left corner at (x, y) of a root canvas, in pixels.
    static engine::GameObject* MakePixelRect(const std::string& name, engine::GameObject* canvas,
                                             float x, float y, float w, float h) {
        return MakeRect(name, canvas, {0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y});
    }
    static engine::Image* MakeImage(const std::string& name, engine::GameObject* canvas, float x,
                                    float y, float w, float h, engine::Color color) {
        auto* image = MakePixelRect(name, canvas, x, y, w, h)->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
};

// The smallest rectangle holding the vertices.
inline engine::Rect Bounds(const std::vector<engine::UIBatchVertex>& vs) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& v : vs) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every vertex of every batch, in draw order.
inline std::vector<engine::UIBatchVertex> AllVertices(const std::vector<engine::UIBatch>& bs) {
    std::vector<engine::UIBatchVertex> out;
    for (const auto& b : bs) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
    return out;
}

}  // namespace ui_screen_test
