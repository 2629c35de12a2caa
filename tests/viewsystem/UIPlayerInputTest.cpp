#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/UIPlayerInput.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;

// Counts the frames in which Escape went down and those in which it was held.
class EscapeWatcher : public engine::Behaviour {
  public:
    EscapeWatcher() = default;
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ++downs;
        if (engine::Input::GetKey(engine::KeyCode::Escape)) ++held;
    }
    int downs = 0;
    int held = 0;
};

// A page "Home" whose one item, "Panel" (placed by its item as a 100 x 100 square at the centre
// of the 1080 x 1920 screen: lower-left corner at (490, 910)), holds buttons in every state a
// player meets: a plain one, a hidden one, one switched off, one under a lid, and an image without
// a button. Each child sits at the lower-left corner of its parent plus its offset.
class PlayerInput : public PageFlowTest {
  protected:
    void SetUp() override {
        engine::Input::Reset();  // the input's state is the process's: no finger of another test
        engine::Screen::SetResolution(1080, 1920);
        auto data = MakeData();
        AddState(*data, "Main");
        auto home = AddPage(*data, "Home", "Main");
        auto* panel = MakeScreen("Panel");
        auto* play = MakeButton(panel, "Play", {100, 300});
        // Its label covers it and takes the touch for it.
        auto* label = engine::GameObject::CreateChild("Label", play);
        auto* labelRect = label->AddComponent<engine::RectTransform>();
        labelRect->SetAnchorMin({0, 0});
        labelRect->SetAnchorMax({1, 1});
        labelRect->SetSizeDelta({0, 0});
        label->AddComponent<engine::Text>()->SetText("Play");
        MakeButton(panel, "Hidden", {400, 300})->SetActive(false);
        MakeButton(panel, "Dull", {100, 600})
            ->GetComponent<engine::Button>()
            ->SetInteractable(false);
        MakeButton(panel, "Covered", {400, 600});
        MakeBox(panel, "Lid", {400, 600});  // drawn after "Covered": on top of it
        MakeBox(panel, "Plain", {700, 300});
        AddItem(*home, panel);
        Start(data);
        controller->ChangePage("Home");
        RunUntilIdle();
        // The live copies count their clicks (listeners are not copied from the template).
        for (const char* name : {"Play", "Hidden", "Dull", "Covered"}) {
            int* clicks = std::string(name) == "Play" ? &plays : &others;
            ui.Find("Home", "Panel", name)
                ->GetComponent<engine::Button>()
                ->onClick()
                .AddListener([clicks] { ++*clicks; });
        }
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    static engine::GameObject* MakeBox(engine::GameObject* parent, const std::string& name,
                                       engine::Vector2 offset) {
        auto* go = engine::GameObject::CreateChild(name, parent);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetAnchoredPosition(offset);
        r->SetSizeDelta({200, 100});
        go->AddComponent<engine::Image>();
        return go;
    }
    static engine::GameObject* MakeButton(engine::GameObject* parent, const std::string& name,
                                          engine::Vector2 offset) {
        auto* go = MakeBox(parent, name, offset);
        go->AddComponent<engine::Button>();
        return go;
    }
    // The failures a call reports, caught instead of failing this test.
    template <class F>
    static std::vector<std::string> FailuresOf(F call) {
        testing::TestPartResultArray failures;
        {
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            call();
        }
        std::vector<std::string> out;
        for (int i = 0; i < failures.size(); ++i)
            out.push_back(failures.GetTestPartResult(i).message());
        return out;
    }

    int plays = 0;
    int others = 0;
};

TEST_F(PlayerInput, AnElementsScreenRectangleIsWhereItsLayoutDrawsIt) {
    EXPECT_EQ(*ui.ScreenRect("Home", "Panel"), engine::Rect(490, 910, 100, 100));
    // "Play" is 200 x 100 at (100, 300) from the panel's lower-left corner.
    auto rect = ui.ScreenRect("Home", "Panel", "Play");
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(*rect, engine::Rect(590, 1210, 200, 100));
    // Moving the button moves where it is drawn.
    ui.Find("Home", "Panel", "Play")
        ->GetComponent<engine::RectTransform>()
        ->SetAnchoredPosition({-490, -910});
    EXPECT_EQ(*ui.ScreenRect("Home", "Panel", "Play"), engine::Rect(0, 0, 200, 100));
}

TEST_F(PlayerInput, ATapAtTheDrawnPositionPressesTheButtonThroughTheEventSystem) {
    ASSERT_TRUE(ui.Tap("Home", "Panel", "Play"));
    EXPECT_EQ(plays, 1);
    // A tap on the button's label presses the button, as the input module clicks from the hit
    // object up.
    ASSERT_TRUE(ui.Tap("Home", "Panel", "Play/Label"));
    EXPECT_EQ(plays, 2);
    // A press is decided by what is drawn under the finger, not by the name asked for.
    ui.PressAt({789, 1309});  // inside "Play", near its top-right corner
    EXPECT_EQ(plays, 3);
    ui.PressAt({589, 1260});  // just left of it
    ui.PressAnywhere();       // the screen's centre: the panel, which takes no touch
    EXPECT_EQ(plays, 3);
    // A tap on the lid presses nothing below it.
    ui.PressAt({990, 1560});
    EXPECT_EQ(others, 0);
    // With input switched off, a touch presses nothing.
    engine::EventSystem::current()->SetEnabled(false);
    ui.PressAt({789, 1309});
    EXPECT_EQ(plays, 3);
}

TEST_F(PlayerInput, ATapOnWhatAPlayerCouldNotPressFailsAndPressesNothing) {
    struct Case {
        const char* child;
        const char* why;
    };
    for (const Case& c :
         {Case{"Hidden", "it is hidden (inactive)"}, Case{"Dull", "its button is not interactable"},
          Case{"Covered", "it is covered by Lid"}, Case{"Plain", "it holds no button or toggle"},
          Case{"Missing", "No element to tap at Home/Panel/Missing"}}) {
        bool tapped = true;
        auto failures = FailuresOf([&] { tapped = ui.Tap("Home", "Panel", c.child); });
        EXPECT_FALSE(tapped) << c.child;
        ASSERT_EQ(failures.size(), 1u) << c.child;
        EXPECT_THAT(failures[0], testing::HasSubstr(c.why)) << c.child;
    }
    EXPECT_EQ(others, 0);
    // A finger held elsewhere is the one the input module follows.
    E().AddInputDriver([] { engine::Input::TouchDown(0, {10, 10}); });
    ui.StepFrames(1);
    auto held = FailuresOf([&] { ui.Tap("Home", "Panel", "Play"); });
    ASSERT_EQ(held.size(), 1u);
    EXPECT_THAT(held[0], testing::HasSubstr("finger 0 is already down"));
    ui.PressAt({789, 1309});  // and a tap meanwhile presses nothing indeed
    EXPECT_EQ(plays, 0);
    engine::EventSystem::current()->SetEnabled(false);
    auto failures = FailuresOf([&] { ui.Tap("Home", "Panel", "Play"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], testing::HasSubstr("the UI takes no input"));
    EXPECT_EQ(plays, 0);
}

// A held finger leaves the screen for a tap and comes back where it was: the tap in between
// presses the button the held finger would have blocked.
TEST_F(PlayerInput, AHeldFingerLiftedForATapComesBackWhereItWas) {
    bool holding = true;
    E().AddInputDriver([&holding] {
        if (holding) engine::Input::TouchDown(0, {10, 10});
        holding = false;
    });
    ui.StepFrames(1);
    auto* play = ui.Find("Home", "Panel", "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_THAT(UIPlayerInput::WhyNotPressable(*play), testing::HasSubstr("finger 0"));
    // Leaving the fingers out tells that the hand is all that stands in the way.
    EXPECT_EQ(UIPlayerInput::WhyNotPressable(*play, UIPlayerInput::Fingers::Ignore), "");

    UIPlayerInput hands(E());
    hands.LiftOtherFingers();
    ui.StepFrames(1);
    EXPECT_EQ(hands.liftedFingers(), 1);
    EXPECT_EQ(UIPlayerInput::WhyNotPressable(*play), "");
    ASSERT_TRUE(hands.TapAt(*play));
    hands.PutBackLiftedFingers();
    while (hands.Busy()) ui.StepFrames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(hands.liftedFingers(), 0);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(10, 10));
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
}

TEST_F(PlayerInput, EscapeGoesDownInOneFrameAndUpInTheNext) {
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<EscapeWatcher>();
    ui.StepFrames(1);
    ui.PressEscape();
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->held, 1);
    ui.StepFrames(3);
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->held, 1);
    ui.PressEscape();
    EXPECT_EQ(watcher->downs, 2);
}

TEST_F(PlayerInput, AnObjectOffEveryCanvasHasNoScreenRectangle) {
    auto* loose = engine::RectTransform::CreateUIObject("Loose", nullptr);
    EXPECT_FALSE(UIPlayerInput::ScreenRectOf(*loose).has_value());
    EXPECT_EQ(UIPlayerInput::WhyNotPressable(*loose), "it holds no button or toggle");
    loose->AddComponent<engine::Button>();
    EXPECT_EQ(UIPlayerInput::WhyNotPressable(*loose), "it is not on the screen");
}

}  // namespace
}  // namespace viewsystem_test
