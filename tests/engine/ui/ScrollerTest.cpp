#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Scroller.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

// A vertical scroller over a 200 x 100 viewport at the canvas's corner, counting ten items,
// one unit per 100 units of finger travel.
class ScrollerTest : public UIScreenTest {
  protected:
    ScrollerTest() {
        Screen::SetResolution(400, 300);
        auto* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        auto* canvas = MakeCanvas("Canvas");
        auto* view = MakePixelRect("Wheel", canvas, 0, 0, 200, 100);
        view->AddComponent<Image>();
        scroller = view->AddComponent<Scroller>();
        scroller->SetViewportSize(100);
        scroller->SetScrollSensitivity(1);
        scroller->SetTotalCount(10);
        scroller->m_DecelerationRate = 1.0f / 16;  // half the speed left per 0.25 s
        scroller->m_Elasticity = 0.5f;             // half the gap closed per 0.25 s
        E().Step(0.25f);
    }
    // Finger down at y0, then through the heights given, one 0.25 s frame each; then it lifts.
    void Drag(float y0, std::vector<float> ys) {
        Input::TouchDown(0, {100, y0});
        E().Step(0.25f);
        for (float y : ys) {
            Input::TouchMove(0, {100, y});
            E().Step(0.25f);
        }
        Input::TouchUp(0);
        E().Step(0.25f);
    }

    Scroller* scroller = nullptr;
};

TEST_F(ScrollerTest, AfterADragInertiaCarriesThePositionOnAndDiesAway) {
    // The drag begins at 70; 100 units up are one unit at 2 units/s.
    Drag(50, {70, 120, 170});
    // The release frame already moves 0.25; then 0.125, ... until below 0.01 units/s.
    E().StepFrames(10, 0.25f);
    EXPECT_NEAR(scroller->position(), 1.0f + 0.49609375f, 1e-5);
    EXPECT_FLOAT_EQ(scroller->velocity(), 0.0f);
}

TEST_F(ScrollerTest, AnElasticScrollerGoesHalfWayPastItsBoundAndSpringsBack) {
    scroller->m_Inertia = false;
    Input::TouchDown(0, {100, 90});
    E().Step(0.25f);
    Input::TouchMove(0, {100, 70});
    E().Step(0.25f);
    Input::TouchMove(0, {100, -30});  // one unit below 0
    E().Step(0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), -0.5f);
    Input::TouchUp(0);
    E().Step(0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), -0.25f);
    E().StepFrames(20, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 0.0f);
}

TEST_F(ScrollerTest, AClampedScrollerStopsAtItsBounds) {
    scroller->m_MovementType = Scroller::MovementType::Clamped;
    scroller->SetPosition(12.0f);
    EXPECT_FLOAT_EQ(scroller->position(), 9.0f);
    Drag(20, {40, 240});  // two units further
    EXPECT_FLOAT_EQ(scroller->position(), 9.0f);
}

TEST_F(ScrollerTest, ANewScrollReplacesTheOldOneWithoutItsCompletion) {
    int first = 0, second = 0;
    scroller->ScrollToPosition(4, 1.0f, {}, [&] { ++first; });
    E().StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 2.0f);  // half way, linear
    scroller->ScrollToPosition(0, 0.5f, {}, [&] { ++second; });
    E().StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 0.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // A zero duration jumps and completes at once.
    scroller->ScrollToPosition(3, 0, {}, [&] { ++second; });
    EXPECT_FLOAT_EQ(scroller->position(), 3.0f);
    EXPECT_EQ(second, 2);
}

TEST_F(ScrollerTest, BadPositionsAndIndexesAreLoggedAndNothingMoves) {
    scroller->SetPosition(2);
    std::vector<float> seen;
    scroller->OnValueChanged([&](float p) { seen.push_back(p); });
    scroller->SetPosition(std::numeric_limits<float>::quiet_NaN());
    scroller->ScrollToPosition(std::numeric_limits<float>::infinity(), 1);
    scroller->ScrollTo(10, 1);
    scroller->JumpTo(-1);
    E().StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 2.0f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(log.sink->Count("Scroller.SetPosition: the position is not a number; 'Wheel'"), 1u);
    EXPECT_EQ(log.sink->Count("Scroller.ScrollTo: the position is not a number"), 1u);
    EXPECT_EQ(log.sink->Count("index 10 is outside the 10 items of 'Wheel'; nothing moves"), 1u);
    EXPECT_EQ(log.sink->Count("index -1 is outside the 10 items of 'Wheel'"), 1u);
    // No size: a drag moves nothing.
    scroller->SetViewportSize(0);
    Drag(20, {40, 90});
    EXPECT_FLOAT_EQ(scroller->position(), 2.0f);
}

}  // namespace
