#include <gtest/gtest.h>

#include "UIScreenFixture.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;
using Mode = CanvasScaler::ScreenMatchMode;

class CanvasScalerTest : public UIScreenTest {
  protected:
    // A root canvas scaled for pages made at 1080 x 1920.
    GameObject* MakeScaledCanvas(Mode mode, float match = 0.0f) {
        auto* canvas = MakeCanvas("Canvas");
        auto* s = canvas->AddComponent<CanvasScaler>();
        s->m_UiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s->m_ReferenceResolution = {1080, 1920};
        s->m_ScreenMatchMode = mode;
        s->m_MatchWidthOrHeight = match;
        return canvas;
    }
};

TEST_F(CanvasScalerTest, TheScaleFollowsTheScreenAsTheModeSays) {
    struct Case {
        const char* what;
        Mode mode;
        float match;
        float width, height;
        float scale;  // worked out by hand
    };
    const Case cases[] = {
        {"expand, smaller phone", Mode::Expand, 0, 720, 1280, 2.0f / 3.0f},
        {"expand, taller phone: the width decides", Mode::Expand, 0, 1080, 2340, 1.0f},
        {"expand, larger phone", Mode::Expand, 0, 1440, 2560, 4.0f / 3.0f},
        {"expand, tablet: the height decides", Mode::Expand, 0, 1536, 2048, 2048.0f / 1920.0f},
        {"shrink, taller phone: the height decides", Mode::Shrink, 0, 1080, 2340, 1.21875f},
        {"match width", Mode::MatchWidthOrHeight, 0, 1080, 2340, 1.0f},
        {"match height", Mode::MatchWidthOrHeight, 1, 1080, 2340, 1.21875f},
        // Halfway in log space: twice the width and half the height give 1, not 1.25.
        {"match halfway", Mode::MatchWidthOrHeight, 0.5f, 2160, 960, 1.0f},
        {"match halfway, taller phone", Mode::MatchWidthOrHeight, 0.5f, 1080, 2340, 1.1039701f},
        {"match beyond 1 is the height", Mode::MatchWidthOrHeight, 3, 1080, 2340, 1.21875f},
        {"no screen yet", Mode::Expand, 0, 0, 0, 1.0f},
    };
    auto* scaler = MakeScaledCanvas(Mode::Expand)->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler->m_ScreenMatchMode = c.mode;
        scaler->m_MatchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactorFor(c.width, c.height), c.scale, 1e-5f) << c.what;
    }
    // A reference without an area and a constant factor of nothing scale by 1.
    scaler->m_ReferenceResolution = {0, 1920};
    EXPECT_EQ(scaler->ScaleFactorFor(1080, 1920), 1.0f);
    scaler->m_UiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->m_ScaleFactor = 2.5f;
    EXPECT_EQ(scaler->ScaleFactorFor(1080, 1920), 2.5f);
    scaler->m_ScaleFactor = 0.0f;
    EXPECT_EQ(scaler->ScaleFactorFor(1080, 1920), 1.0f);
}

// The pages are laid out in canvas units: a rectangle keeps its place in the reference layout and
// lands on the screen scaled, at once after a change of resolution.
TEST_F(CanvasScalerTest, RectanglesAreLaidOutInCanvasUnitsAndScaledOntoTheScreen) {
    auto* canvas = MakeScaledCanvas(Mode::Expand);
    // 200 x 100, centred, 220 units below the centre.
    auto* centred = MakeRect("Centred", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {200, 100}, {0, -220});
    // 100 x 100 in the top-right corner, 20 units in from both edges.
    auto* corner = MakeRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
    struct Case {
        int width, height;
        Rect centred, corner;  // screen pixels, worked out by hand
    };
    const Case cases[] = {
        {1080, 1920, {440, 690, 200, 100}, {960, 1800, 100, 100}},
        // Two thirds of every length.
        {720, 1280, {293.333f, 460, 133.333f, 66.667f}, {640, 1200, 66.667f, 66.667f}},
        // One unit a pixel; the canvas is 2340 units high, so the centre is 210 higher.
        {1080, 2340, {440, 900, 200, 100}, {960, 2220, 100, 100}},
        // Four thirds.
        {1440, 2560, {586.667f, 920, 266.667f, 133.333f}, {1280, 2400, 133.333f, 133.333f}},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        for (auto [go, want] : {std::pair{centred, c.centred}, std::pair{corner, c.corner}}) {
            const Rect got = UILayout::ScreenRectOf(*RectTransform::Of(go));
            EXPECT_NEAR(got.x, want.x, 1e-3f) << go->GetName();
            EXPECT_NEAR(got.y, want.y, 1e-3f) << go->GetName();
            EXPECT_NEAR(got.width, want.width, 1e-3f) << go->GetName();
            EXPECT_NEAR(got.height, want.height, 1e-3f) << go->GetName();
        }
        // The local rectangle stays in units.
        EXPECT_EQ(UILayout::LocalRectOf(*RectTransform::Of(centred)).size(), Vector2(200, 100));
    }
}

TEST_F(CanvasScalerTest, TheCanvasTransformTakesTheScaleAndAnUnscaledCanvasKeepsPixels) {
    Screen::SetResolution(720, 1280);
    auto* scaled = MakeScaledCanvas(Mode::Expand);
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(scaled->transform()->localScale().x, 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(scaled->GetComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-6f);
    Screen::SetResolution(1440, 2560);
    E().Step(1.0f / 60.0f);
    EXPECT_NEAR(scaled->transform()->localScale().y, 4.0f / 3.0f, 1e-6f);

    // A disabled scaler and a canvas without one: one unit a pixel.
    scaled->GetComponent<CanvasScaler>()->SetEnabled(false);
    EXPECT_EQ(scaled->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    auto* plain = MakeCanvas("Plain");
    auto* r = MakeRect("R", plain, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
    EXPECT_EQ(UILayout::ScreenRectOf(*RectTransform::Of(r)), Rect(1320, 2440, 100, 100));
    // A nested canvas is placed in its root's units.
    auto* nested = MakeRect("Nested", scaled, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    nested->AddComponent<Canvas>()->SetOverrideSorting(true);
    nested->AddComponent<CanvasScaler>()->m_ScaleFactor = 3.0f;
    EXPECT_EQ(nested->GetComponent<Canvas>()->scaleFactor(), 1.0f);
}

// A touch at the drawn place of a scaled rectangle hits it; where its unscaled place would be,
// it does not.
TEST_F(CanvasScalerTest, ATouchHitsARectangleWhereItIsDrawnOnAScaledCanvas) {
    Screen::SetResolution(720, 1280);
    auto* canvas = MakeScaledCanvas(Mode::Expand);
    auto* image = MakeImage("Button", canvas, 600, 1200, 200, 100, Color::White());
    // Drawn at (400, 800) to (533.3, 866.7).
    const auto hits = EventSystem::RaycastAll({466, 833});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, image->gameObject());
    const auto unscaled = EventSystem::RaycastAll({650, 1250});
    for (const auto& h : unscaled) EXPECT_NE(h.gameObject, image->gameObject());
    // And it is drawn there.
    const auto batches = CanvasDrawer::Collect();
    ASSERT_EQ(batches.size(), 1u);
    const Rect drawn = ui_screen_test::Bounds(batches[0].vertices);
    EXPECT_NEAR(drawn.x, 400, 1e-3f);
    EXPECT_NEAR(drawn.y, 800, 1e-3f);
    EXPECT_NEAR(drawn.width, 133.333f, 1e-3f);
    EXPECT_NEAR(drawn.height, 66.667f, 1e-3f);
}

}  // namespace
