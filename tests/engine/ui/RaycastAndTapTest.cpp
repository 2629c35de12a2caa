/*
 * Checks the path from a touch to a click: which graphics lie under a point and in what order, and
 * which object then receives the press, release and click. The fixture builds an event system with
 * an input module and a canvas holding a labelled button that counts its clicks. Touches are fed
 * to the input and take effect when the engine steps, so a test reports a touch, steps a frame,
 * and then looks at the counter or the recorded events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

// Writes down the pointer events its object gets.
class PointerRecorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    void OnPointerDown(PointerEventData& e) override {
        events.push_back("down");
        downAt = e.position;
    }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    std::vector<std::string> events;
    Vector2 downAt;
};

class RaycastAndTapTest : public UIScreenTest {
  protected:
    RaycastAndTapTest() {
        auto* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        module = es->AddComponent<StandaloneInputModule>();
        canvas = MakeCanvas("Canvas");
        // The button's picture covers 100..300 x 100..180; its label is inside it.
        buttonImage = MakeImage("Button", canvas, 100, 100, 200, 80, {0.2f, 0.2f, 0.2f, 1});
        button = buttonImage->gameObject()->AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        // The label's position is relative to the button, so it covers 110..290 x 110..170 on the
        // screen. That leaves a rim of 10 where a point hits the picture but not the text.
        auto* label = MakePixelRect("Label", buttonImage->gameObject(), 10, 10, 180, 60);
        label->AddComponent<Text>()->SetText("Play");
    }
    void Tap(Vector2 at) {
        // Press and release each get a frame of their own, so the module handles them as two
        // separate changes.
        Input::TouchDown(0, at);
        E().Step(1.0f / 60);
        Input::TouchUp(0);
        E().Step(1.0f / 60);
    }
    static std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> out;
        for (const auto& hit : EventSystem::RaycastAll(p)) out.push_back(hit.gameObject->GetName());
        return out;
    }

    StandaloneInputModule* module = nullptr;
    GameObject* canvas = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(RaycastAndTapTest, RaycastsListTheTargetsUnderThePointTopmostFirst) {
    auto* cover = MakeImage("Cover", canvas, 250, 90, 100, 100, {1, 1, 1, 0});  // invisible
    EXPECT_EQ(NamesAt({150, 120}), (std::vector<std::string>{"Label", "Button"}));
    // x = 295 is past the label's right edge at 290 but still inside the button, which ends at
    // 300, and inside the cover, which spans 250..350.
    EXPECT_EQ(NamesAt({295, 150}), (std::vector<std::string>{"Cover", "Button"}));
    // y = 95 is below the button's lower edge at 100, while the cover starts at 90. Its zero alpha
    // does not keep it from being hit.
    EXPECT_EQ(NamesAt({280, 95}), (std::vector<std::string>{"Cover"}));
    EXPECT_TRUE(NamesAt({20, 20}).empty());

    // A canvas drawn later wins over an earlier sibling drawn later.
    auto* over = MakeCanvas("Over", 1);
    MakeImage("Popup", over, 0, 0, 400, 400, Color::White());
    EXPECT_EQ(NamesAt({295, 150}), (std::vector<std::string>{"Popup", "Cover", "Button"}));

    // Not a target; under a group that lets hits through; a canvas without a raycaster.
    cover->SetRaycastTarget(false);
    over->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // The cover drops out through its own flag and the popup through its group, so the button is
    // left although both are still in front of it.
    EXPECT_EQ(NamesAt({295, 150}), (std::vector<std::string>{"Button"}));
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(NamesAt({295, 150}).empty());
}

TEST_F(RaycastAndTapTest, ATapAtTheButtonsDrawnPositionPressesItAndOneBesideItDoesNot) {
    struct Case {
        const char* what;
        Vector2 at;
        int clicks;
    };
    const Case cases[] = {
        {"on the picture", {105, 105}, 1}, {"on its label", {200, 140}, 1},
        {"right of it", {305, 140}, 0},    {"above it", {200, 185}, 0},
        {"far away", {900, 1500}, 0},
    };
    for (const auto& c : cases) {
        // The cases share one button, so the counter starts again for each.
        clicks = 0;
        Tap(c.at);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(RaycastAndTapTest, AClickNeedsTheReleaseOverTheSameButtonAndAnInteractableButton) {
    Input::TouchDown(0, {150, 120});
    E().Step(1.0f / 60);
    // The finger slides off before it lifts, so press and release land on different places; the
    // next block does the reverse.
    Input::TouchMove(0, {600, 600});
    E().Step(1.0f / 60);
    Input::TouchUp(0);
    E().Step(1.0f / 60);
    EXPECT_EQ(clicks, 0) << "released off the button";

    Input::TouchDown(0, {600, 600});
    E().Step(1.0f / 60);
    Input::TouchMove(0, {150, 120});
    E().Step(1.0f / 60);
    Input::TouchUp(0);
    E().Step(1.0f / 60);
    EXPECT_EQ(clicks, 0) << "pressed off the button";

    button->SetInteractable(false);
    Tap({150, 120});
    EXPECT_EQ(clicks, 0) << "not interactable";
    button->SetInteractable(true);

    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({150, 120});
    EXPECT_EQ(clicks, 0) << "under a group that is not interactable";
    // Each obstacle is removed before the next is tried, so a missing click has one cause. The
    // counter is not reset in this test.
    group->SetInteractable(true);

    // Made after the button on the same canvas, the popup is drawn over it and takes the hit, half
    // transparent or not.
    auto* popup = MakeImage("Popup", canvas, 0, 0, 400, 400, {0, 0, 0, 0.5f});
    Tap({150, 120});
    EXPECT_EQ(clicks, 0) << "covered by a picture drawn over it";
    popup->SetRaycastTarget(false);
    Tap({150, 120});
    EXPECT_EQ(clicks, 1) << "the cover lets hits through";

    module->SetEnabled(false);
    Tap({150, 120});
    // The count is still the 1 from the previous tap, so this tap added nothing.
    EXPECT_EQ(clicks, 1) << "input module off";
}

TEST_F(RaycastAndTapTest, PointerDownAndUpGoToTheNearestHandlerAboveTheHitGraphic) {
    // The recorder sits on the canvas, two levels above the label that is hit, so the events have
    // to climb the parents to reach it.
    auto* recorder = canvas->AddComponent<PointerRecorder>();
    Input::TouchDown(0, {200, 140});
    E().Step(1.0f / 60);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(recorder->downAt, (Vector2{200, 140}));
    // The press alone does not click; the count rises with the release below.
    EXPECT_EQ(clicks, 0);
    Input::TouchUp(0);
    E().Step(1.0f / 60);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1);

    Tap({900, 1500});  // nothing drawn there: no handler is told
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(RaycastAndTapTest, ATouchReportedDuringTheInputPhaseClicksOnItsEndedFrame) {
    // An input driver reports during the frame, so the module sees Began, then Ended.
    int frame = 0;
    std::vector<int> clicksAfterFrame;
    E().AddInputDriver([&] {
        if (frame == 1) Input::TouchDown(3, {150, 120});
        if (frame == 3) Input::TouchUp(3);
    });
    for (frame = 0; frame < 6; ++frame) {
        E().Step(1.0f / 60);
        clicksAfterFrame.push_back(clicks);
    }
    // The finger goes down in frame 1 and lifts in frame 3, and the click is already counted at
    // the end of frame 3, not one frame later.
    EXPECT_EQ(clicksAfterFrame, (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST_F(RaycastAndTapTest, ATapOnAToggleFlipsIt) {
    auto* toggle = MakeImage("Toggle", canvas, 500, 500, 80, 80, Color::White())
                       ->gameObject()
                       ->AddComponent<Toggle>();
    // The point is the centre of the 500..580 square, well away from the button. The two taps show
    // that the toggle starts off and flips both ways.
    Tap({540, 540});
    EXPECT_TRUE(toggle->isOn());
    Tap({540, 540});
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
