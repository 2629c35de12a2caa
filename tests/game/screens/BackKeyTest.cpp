/*
 * Drives the back key through the booted game and checks what it closes, presses or asks. Overlays
 * register their back buttons in BackButtonController, which keeps them as a stack: the key
 * presses the newest one. With no button registered, an open message box closes, and with nothing
 * open the exit question appears. Back injects the key through an input driver and then lets time
 * pass, so tests look at the state after the transitions have run.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/screens/BackButtonController.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/UIPlayerInput.h"

namespace game_test {
namespace {

using Game::BackButtonController;
using Game::UI_MessageBox;

// Boots the game's screens and adds a back key that goes down for a single frame per request.
class BackKeyTest : public ScreensTest {
  protected:
    void SetUp() override {
        Boot();
        // The driver turns one request into a press and, in the following frame, a release.
        // Without the release the key would stay down, and the next Back would not be a new press.
        E().AddInputDriver([this] {
            if (m_escape)
                engine::Input::KeyDown(engine::KeyCode::Escape);
            else if (engine::Input::GetKey(engine::KeyCode::Escape))
                engine::Input::KeyUp(engine::KeyCode::Escape);
            // Clearing the request is what makes the next frame take the release branch.
            m_escape = false;
        });
    }
    // One frame with the back key going down, then time for what it started.
    void Back(float settle = 1.5f) {
        m_escape = true;
        ui.StepFrames(1);
        Settle(settle);
    }
    void Show(const char* overlay) {
        Controller()->ShowOverlayViewPage(overlay);
        Settle();
        ASSERT_TRUE(Live(overlay));
    }
    UI_MessageBox* Box() { return Controller()->GetInjectionInstance<UI_MessageBox>(); }
    // Captions come in the order of the box's live buttons, so an index found here also fits
    // liveButtons().
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (const auto& b : Box()->liveButtons())
            out.push_back(b->gameObject()->Find("Text")->GetComponent<engine::Text>()->text());
        return out;
    }
    // A button of its own, outside every page.
    engine::Button* LooseButton(const std::string& name, int* clicks) {
        auto* go = engine::RectTransform::CreateUIObject(name, nullptr);
        auto* b = go->AddComponent<engine::Button>();
        b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

  public:
    // Lets the free function ExpectExitQuestion ask whether an overlay is up; inside the fixture,
    // Live does the same.
    bool LiveOverlay(const std::string& overlay) const { return Live(overlay); }

  private:
    bool m_escape = false;
};

TEST_F(BackKeyTest, TheNewestBackButtonFirstAndTheOlderOneAfterThatOverlayLeft) {
    Show("SettingWindow");
    Show("Credit");
    // The stack is SettingWindow, then Credit on top. Each press closes one overlay, and that
    // overlay has to take its button off as it leaves: 2, 1, 0.
    ASSERT_EQ(BackButtonController::Instance()->currentBtns.size(), 2u);
    Back();
    EXPECT_FALSE(Live("Credit"));
    EXPECT_TRUE(Live("SettingWindow"));
    EXPECT_EQ(BackButtonController::Instance()->currentBtns.size(), 1u);
    Back();
    EXPECT_FALSE(Live("SettingWindow"));
    EXPECT_TRUE(BackButtonController::Instance()->currentBtns.empty());
}

TEST_F(BackKeyTest, ReplayingALiveOverlayKeepsOneElementAndOneBackButton) {
    Show("SettingWindow");
    auto* element = ui.FindElement("SettingWindow", "SettingWindow");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(BackButtonController::Instance()->currentBtns.size(), 1u);
    // Shows the overlay again while it is up. Creating a second element or registering the button
    // twice would leave something behind after the single back press below.
    ASSERT_NE(Controller()->ShowOverlayViewPage("SettingWindow", true), nullptr);
    Settle();
    EXPECT_EQ(ui.FindElement("SettingWindow", "SettingWindow"), element);
    EXPECT_EQ(BackButtonController::Instance()->currentBtns.size(), 1u);
    // One press of the back key leaves it, and nothing of it stays up.
    Back();
    EXPECT_FALSE(Live("SettingWindow"));
    EXPECT_TRUE(BackButtonController::Instance()->currentBtns.empty());
    EXPECT_FALSE(element->gameObject()->activeSelf());
}

// Records the frames in which the engine ran its late update and told it the application quits.
class QuitProbe : public engine::Behaviour {
  public:
    // -1 means the event has not happened yet, as real frame numbers are not negative.
    int lastLateUpdateFrame = -1;
    int quitFrame = -1;
    // A copy of the counter taken at quit. If it still equals lateUpdates at the end, no late
    // update ran after the quit notice.
    int lateUpdatesAtQuit = -1;
    int lateUpdates = 0;
    void LateUpdate() override {
        lastLateUpdateFrame = engine::Time::frameCount();
        ++lateUpdates;
    }
    void OnApplicationQuit() override {
        quitFrame = engine::Time::frameCount();
        lateUpdatesAtQuit = lateUpdates;
    }
};

// Asks the exit question with the back key and checks the box that shows it.
void ExpectExitQuestion(BackKeyTest& t, testing_support::UiDriver& ui, UI_MessageBox* box) {
    // A fatal assertion leaves just this function, so the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(t.LiveOverlay("MessageBox"));
    EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/TitleRow/Title"), "Info");
    EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/Content"),
              "Do you want to quit the game?");
    // Fatal because the checks below index both buttons.
    ASSERT_EQ(box->liveButtons().size(), 2u);
    // Confirm in pink, Cancel in green.
    EXPECT_EQ(box->liveButtons()[0]->GetComponent<engine::Image>()->color(), box->btnPalette[2]);
    EXPECT_EQ(box->liveButtons()[1]->GetComponent<engine::Image>()->color(), box->btnPalette[5]);
}

TEST_F(BackKeyTest, ABoxWithoutBackButtonsClosesAndTheNextPressAsksToQuit) {
    // The box has a lone OK button and registers no back button, so the key has to close the box
    // itself instead of pressing something.
    UI_MessageBox::Show("", "Text", {UI_MessageBox::BtnWrapper{"OK", nullptr, {}, true}});
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    Back();
    EXPECT_FALSE(Live("MessageBox"));

    // "Cancel" closes the question and the game goes on.
    Back();
    ASSERT_NO_FATAL_FAILURE(ExpectExitQuestion(*this, ui, Box()));
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Confirm", "Cancel"}));
    EXPECT_TRUE(Box()->liveButtons()[1]->Press());
    Settle();
    EXPECT_FALSE(Live("MessageBox"));
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_FALSE(E().IsQuitting());

    // "Confirm", tapped where it is drawn, asks the application to quit: the frame of the click
    // runs to its end (its late update included) and the application ends after it.
    auto* probe = engine::GameObject::Create("QuitProbe", scene)->AddComponent<QuitProbe>();
    Back();
    ASSERT_NO_FATAL_FAILURE(ExpectExitQuestion(*this, ui, Box()));
    ASSERT_EQ(Captions(), (std::vector<std::string>{"Confirm", "Cancel"}));
    int clickFrame = -1;
    // Notes the frame of the click, which the probe's frames are compared with. It stays at -1 if
    // the tap misses.
    Box()->liveButtons()[0]->onClick().AddListener(
        [&clickFrame] { clickFrame = engine::Time::frameCount(); });
    auto rect = ViewSystem::UIPlayerInput::ScreenRectOf(*Box()->liveButtons()[0]->gameObject());
    ASSERT_TRUE(rect);
    // Asked before the tap, so a covered or disabled button fails with its reason and not just as
    // a missing click.
    EXPECT_EQ(ViewSystem::UIPlayerInput::WhyNotPressable(*Box()->liveButtons()[0]->gameObject()),
              "");
    // A tap at the centre of the drawn rectangle goes through the real input path, unlike the
    // direct Press() on Cancel.
    ui.PressAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
    ASSERT_NE(clickFrame, -1) << "the tap did not press Confirm";
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(E().IsQuitting());
    // The quit notice and the last late update both belong to the frame of the click, so quitting
    // neither cuts that frame short nor waits for another.
    EXPECT_EQ(probe->quitFrame, clickFrame);
    EXPECT_EQ(probe->lastLateUpdateFrame, clickFrame);
    EXPECT_EQ(probe->lateUpdatesAtQuit, probe->lateUpdates)
        << "the application quit before the frame of the click had ended";
    // The application has ended: a further step runs no frame.
    const int frames = E().frameCount();
    E().Step(0.05f);
    EXPECT_EQ(E().frameCount(), frames);
}

TEST_F(BackKeyTest, IgnoredDuringAPageChangeAndWhileTheContinuePromptIsUp) {
    Show("SettingWindow");
    Controller()->ChangePage("Store");
    ASSERT_TRUE(Controller()->IsPageTransition());
    // No settling time here, because the key has to go down while the page change is still
    // running. The Settle after it lets the change finish before the overlay is checked.
    Back(0.0f);
    Settle();
    EXPECT_TRUE(Live("SettingWindow"));

    Show("Continue");
    Back();
    EXPECT_TRUE(Live("SettingWindow"));
    EXPECT_TRUE(Live("Continue"));
    // The key must not fall through the prompt either: it neither closes the overlay underneath
    // nor opens the exit question.
    EXPECT_FALSE(Live("MessageBox"));
}

TEST_F(BackKeyTest, ADestroyedButtonLeavesTheStackAndTheNextOneIsPressed) {
    int older = 0, newer = 0;
    auto* controller = BackButtonController::Instance();
    controller->RegisterBackButton(LooseButton("Older", &older));
    auto* top = LooseButton("Newer", &newer);
    controller->RegisterBackButton(top);
    engine::EngineObject::Destroy(top->gameObject());
    // Lets a frame pass after Destroy, so the button is really gone when the key comes.
    ui.StepFrames(1);
    Back();
    EXPECT_EQ(newer, 0);
    EXPECT_EQ(older, 1);
    // Pressing does not unregister a button. The older one stays because its listener just counts;
    // the destroyed one is gone.
    EXPECT_EQ(controller->currentBtns.size(), 1u);
}

TEST_F(BackKeyTest, RegisteringAButtonAgainMovesItToTheTop) {
    int a = 0, b = 0;
    auto* controller = BackButtonController::Instance();
    auto* first = LooseButton("A", &a);
    controller->RegisterBackButton(first);
    controller->RegisterBackButton(LooseButton("B", &b));
    // The stack goes from A, B to B, A. The count stays at 2, so the old entry is moved and not
    // doubled.
    controller->RegisterBackButton(first);
    ASSERT_EQ(controller->currentBtns.size(), 2u);
    Back();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // One leave takes it off: the key then reaches B, not a second copy of A.
    controller->UnRegisterBackButton(first);
    Back();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace game_test
