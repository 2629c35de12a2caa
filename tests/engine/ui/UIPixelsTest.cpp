// The batches as the GL back end draws them: pixel probes at the positions the layout gives.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UITypes.h"
#include "support/RenderFixture.h"

namespace {

using namespace engine;

// Compares each colour channel on its own with a tolerance of 3 steps in 255, which allows for
// rounding in blending; alpha is not compared.
bool Near(const Color& a, const Color& b, float eps = 3.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

// Gives each test an empty 240 x 160 screen with one canvas. Tests add rectangles, draw one frame
// and then read screen pixels.
class UIPixelsTest : public testing_support::RenderTest {
  protected:
    UIPixelsTest() {
        ResetUIState();
        Font::ResetDefault();
        Screen::SetResolution(240, 160);
        E().CreateScene("Pixels");
        canvas = RectTransform::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
    }
    ~UIPixelsTest() override {
        // The engine and its objects go before the UI state and the default font are reset.
        eng.reset();
        ResetUIState();
        Font::ResetDefault();
    }
    // Anchors and pivot sit at the parent's bottom-left corner, so directly under the canvas x and
    // y are screen pixels counted from the bottom left. In this fixture and its tests the plain
    // name Rect means this method, not the rectangle type.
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
    // Pixels can be probed only after this: the batches are collected from the canvases as they
    // stand at the call, so later changes need another Draw.
    static void Draw() {
        GLBackend::ClearScreen();
        GLBackend::DrawUI(CanvasDrawer::Collect());
        GLBackend::FinishScreen();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UIPixelsTest, ImagesShowTheirColourInsideTheirRectangleAndGroupAlphaBlendsThem) {
    // A red panel from (20, 30), 100 x 60; a half-transparent green square over its right part.
    Rect(canvas, 20, 30, 100, 60)->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    auto* over = Rect(canvas, 100, 40, 60, 40);
    // The colour itself is opaque; the half transparency comes from the group's alpha alone.
    over->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    over->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(21, 31), {1, 0, 0, 1}));  // inside, by the corner
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(19, 31), {0, 0, 0, 1}));  // left of it
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(21, 29), {0, 0, 0, 1}));  // below it
    // The panel ends at x = 120, so 110 lies under both: half of the red remains and half of the
    // green is added. At 140 only black lies below, which leaves half green.
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(110, 60), {0.5f, 0.5f, 0, 1}));  // over the panel
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(140, 60), {0, 0.5f, 0, 1}));     // over black
}

TEST_F(UIPixelsTest, LabelPixelsAreLitOnlyInsideTheLabelsRectangle) {
    // 40..160 x 50..95: the first wrapped line fits, the second is cut at the bottom edge.
    auto* labelObject = Rect(canvas, 40, 50, 120, 45);
    auto* label = labelObject->AddComponent<Text>();
    label->SetText("WWWWWWWWWWWWWWWW\nWWWW");  // more than fits: cut at the rectangle
    label->m_fontSize = 28;
    Draw();
    const auto r = UILayout::ScreenRectOf(*RectTransform::Of(labelObject));
    int lit = 0, litOutside = 0, litInBottomBand = 0;
    for (int y = 0; y < Screen::height(); ++y) {
        for (int x = 0; x < Screen::width(); ++x) {
            // Only the red channel is read, and faint pixels below 0.2 count as unlit.
            if (ScreenPixels::GetPixel(x, y).r < 0.2f) continue;
            // Left and bottom edges belong to the rectangle, right and top do not: x 40 to 159, y
            // 50 to 94.
            const bool inside = x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
            (inside ? lit : litOutside)++;
            if (inside && y < r.y + 6) ++litInBottomBand;
        }
    }
    // Without this lower bound a label that draws nothing would pass the check for stray pixels.
    EXPECT_GT(lit, 200) << "the glyphs are drawn";
    EXPECT_EQ(litOutside, 0);
    EXPECT_GT(litInBottomBand, 0) << "the cut line shows down to the edge";
}

}  // namespace
