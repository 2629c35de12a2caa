#include <gtest/gtest.h>

#include "UIScreenFixture.h"
#include "engine/Transform.h"
#include "engine/ui/UILayout.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

class UILayoutTest : public UIScreenTest {};

struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, size, position;
    int screenW, screenH;
    Rect expected;  // screen pixels, worked out by hand
};

TEST_F(UILayoutTest, AnchoredRectanglesLandOnTheScreenPixelsTheirAnchorsGive) {
    const AnchorCase cases[] = {
        // Top-right corner, 200 x 100, 20 in from the right and 30 down from the top.
        {"top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-20, -30},
         1080,
         1920,
         {860, 1790, 200, 100}},
        {"top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-20, -30},
         540,
         960,
         {320, 830, 200, 100}},
        // The lower half, 20 in from the sides and 10 from top and bottom.
        {"lower half",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0.5f},
         {-40, -20},
         {0, 0},
         1080,
         1920,
         {20, 10, 1040, 940}},
        {"lower half",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0.5f},
         {-40, -20},
         {0, 0},
         540,
         960,
         {20, 10, 500, 460}},
        // Centred, pivot at the left edge, moved right by 15.
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0.5f},
         {100, 50},
         {15, 0},
         1080,
         1920,
         {555, 935, 100, 50}},
    };
    for (const auto& c : cases) {
        Screen::SetResolution(c.screenW, c.screenH);
        auto* canvas = MakeCanvas("Canvas");
        auto* go = MakeRect("R", canvas, c.anchorMin, c.anchorMax, c.pivot, c.size, c.position);
        EXPECT_EQ(UILayout::ScreenRectOf(*RectTransform::Of(go)), c.expected)
            << c.what << " at " << c.screenW << "x" << c.screenH;
        GameObject::DestroyImmediate(canvas);
    }
}

TEST_F(UILayoutTest, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    auto* canvas = MakeCanvas("Canvas");
    // 400 x 400 at the screen's centre: 340..740 x 760..1160.
    auto* panel =
        MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    auto* child = MakeRect("Child", panel, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 10});
    auto* childRect = RectTransform::Of(child);
    EXPECT_EQ(UILayout::ScreenRectOf(*childRect), (Rect{350, 770, 50, 50}));

    // Doubled about the panel's pivot (540, 960): the child's local -190..-140 becomes -380..-280.
    panel->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(UILayout::ScreenRectOf(*childRect), (Rect{160, 580, 100, 100}));
    panel->transform()->SetLocalScale({1, 1, 1});

    // A quarter turn: the 200 x 100 rectangle stands 100 wide and 200 high about its pivot.
    auto* bar =
        MakeRect("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    Rect turned = UILayout::ScreenRectOf(*RectTransform::Of(bar));
    EXPECT_NEAR(turned.x, 490, 1e-3);
    EXPECT_NEAR(turned.y, 860, 1e-3);
    EXPECT_NEAR(turned.width, 100, 1e-3);
    EXPECT_NEAR(turned.height, 200, 1e-3);
    // The bottom-left corner (-100, -50) of the bar turns to (+50, -100) from the pivot.
    auto corners = UILayout::ScreenCornersOf(*RectTransform::Of(bar));
    EXPECT_NEAR(corners[0].x, 590, 1e-3);
    EXPECT_NEAR(corners[0].y, 860, 1e-3);
}

TEST_F(UILayoutTest, AScreenPointMapsBackToTheRectanglesLocalPoint) {
    auto* canvas = MakeCanvas("Canvas");
    auto* go = MakeRect("R", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 60}, {200, 300});
    go->transform()->SetLocalScale({2, 0.5f, 1});
    auto* rect = RectTransform::Of(go);
    auto local = UILayout::ScreenToLocal(*rect, {260, 310});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 30, 1e-4);  // 60 pixels right at 2 pixels per unit
    EXPECT_NEAR(local->y, 20, 1e-4);  // 10 pixels up at half a pixel per unit
    EXPECT_TRUE(UILayout::ContainsScreenPoint(*rect, {299, 314}));
    EXPECT_FALSE(UILayout::ContainsScreenPoint(*rect, {301, 300}));
    EXPECT_FALSE(UILayout::ContainsScreenPoint(*rect, {200, 316}));

    go->transform()->SetLocalScale({0, 1, 1});  // squashed to nothing: no local point
    EXPECT_FALSE(UILayout::ScreenToLocal(*rect, {200, 300}).has_value());
}

TEST_F(UILayoutTest, ARectangleOffEveryCanvasOrOnAWorldCanvasIsNotOnTheScreen) {
    auto* loose = RectTransform::CreateUIObject("Loose", nullptr);
    EXPECT_FALSE(UILayout::PlacementOf(*RectTransform::Of(loose)).has_value());
    EXPECT_EQ(UILayout::LocalRectOf(*RectTransform::Of(loose)), RectTransform::Of(loose)->rect());

    auto* canvas = MakeCanvas("World");
    canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    auto* go = MakeRect("R", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_FALSE(UILayout::PlacementOf(*RectTransform::Of(go)).has_value());

    canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(UILayout::ScreenRectOf(*RectTransform::Of(go)), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
