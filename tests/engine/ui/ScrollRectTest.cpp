#include <gtest/gtest.h>

#include <vector>

#include "UIScreenFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

// A 200 x 100 viewport at the canvas's lower-left corner over a 500 high content whose top
// edge starts at the viewport's top edge: 400 units of it are hidden below.
class ScrollRectTest : public UIScreenTest {
  protected:
    ScrollRectTest() {
        Screen::SetResolution(400, 300);
        auto* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        auto* canvas = MakeCanvas("Canvas");
        auto* view = MakePixelRect("View", canvas, 0, 0, 200, 100);
        scroll = view->AddComponent<ScrollRect>();
        auto* contentObject = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 1}, {0, 500}, {0, 0});
        content = RectTransform::Of(contentObject);
        // The whole content catches the finger, so presses land below the scroll rect.
        auto* page = MakeRect("Page", contentObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        page->AddComponent<Image>();
        button = page->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        scroll->SetContent(content);
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
    }
    // The finger goes down at `from` and moves up by `step` pixels a frame for `frames` frames
    // (dt 0.25 s each), then lifts; `after` more frames follow.
    void Swipe(Vector2 from, std::vector<float> ys, int after = 0) {
        Input::TouchDown(0, from);
        E().Step(0.25f);
        for (float y : ys) {
            Input::TouchMove(0, {from.x, y});
            E().Step(0.25f);
        }
        Input::TouchUp(0);
        E().Step(0.25f);
        for (int i = 0; i < after; ++i) E().Step(0.25f);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, TheNormalisedPositionReadsAndPlacesTheContentAlongItsHiddenPart) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top edge at the top
    scroll->SetVerticalNormalizedPosition(0.25f);
    // 0.75 of the 400 hidden units scrolled past the top.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[1], 0.0f);
    // The horizontal axis does not scroll and a content that fits does not move.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScrollRectTest, ANonFinitePositionIsLoggedAndNothingMoves) {
    scroll->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.sink->Count("the position is not a number; 'View' stays"), 1u);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollRectTest, ADragThroughTheEventSystemMovesTheContentWithTheFingerAndClicksNothing) {
    scroll->m_MovementType = ScrollRect::MovementType::Clamped;
    scroll->m_Inertia = false;
    // 6 px is inside the drag threshold; the drag begins at 80 and the finger ends at 140.
    Swipe({100, 50}, {56, 80, 110, 140});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.85f);
    EXPECT_EQ(clicks, 0);
    // A tap still presses the button under the list.
    Swipe({100, 50}, {});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdgeWhileDragged) {
    scroll->m_MovementType = ScrollRect::MovementType::Clamped;
    // Down from the top: nothing to show above.
    Swipe({100, 90}, {70, 40});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ScrollRectTest, AfterADragInertiaHalvesTheSpeedEveryQuarterSecondUntilItStops) {
    scroll->m_MovementType = ScrollRect::MovementType::Clamped;
    scroll->m_DecelerationRate = 1.0f / 16;  // 0.5 of the speed left per 0.25 s
    // Dragged 20 units a frame: 80 units/s when the finger lifts, after 40 units.
    Swipe({100, 10}, {30, 50, 70}, 10);
    // Then 10 + 5 + 2.5 + 1.25 + 0.625 + 0.3125, and below 1 unit/s it stops.
    EXPECT_NEAR(content->anchoredPosition().y, 40.0f + 19.6875f, 1e-3);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentGoesHalfWayPastItsEdgeAndSpringsBack) {
    scroll->m_Elasticity = 0.5f;  // half the gap closes per 0.25 s frame
    scroll->m_Inertia = false;
    Input::TouchDown(0, {100, 90});
    E().Step(0.25f);
    Input::TouchMove(0, {100, 70});
    E().Step(0.25f);
    Input::TouchMove(0, {100, 30});  // 40 down from where the drag began
    E().Step(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -20.0f);
    Input::TouchUp(0);
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        E().Step(0.25f);
        ys.push_back(content->anchoredPosition().y);
    }
    // The release frame already springs: 20 -> 10 -> 5 -> 2.5 -> 1.25 -> 0.625, then snaps.
    EXPECT_FLOAT_EQ(ys[0], -10.0f);
    EXPECT_FLOAT_EQ(ys[3], -1.25f);
    EXPECT_FLOAT_EQ(ys[4], -0.625f);
    EXPECT_FLOAT_EQ(ys[5], 0.0f);
}

}  // namespace
