#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/screens/BackButtonController.h"
#include "game/screens/UI_MessageBox.h"

namespace game_test {
namespace {

using Game::BackButtonController;
using Game::UI_MessageBox;

class BackKeyTest : public ScreensTest {
  protected:
    void SetUp() override {
        Boot();
        E().AddInputDriver([this] {
            if (m_escape)
                engine::Input::KeyDown(engine::KeyCode::Escape);
            else if (engine::Input::GetKey(engine::KeyCode::Escape))
                engine::Input::KeyUp(engine::KeyCode::Escape);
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

  private:
    bool m_escape = false;
};

TEST_F(BackKeyTest, TheNewestBackButtonFirstAndTheOlderOneAfterThatOverlayLeft) {
    Show("SettingWindow");
    Show("Credit");
    ASSERT_EQ(BackButtonController::Instance()->currentBtns.size(), 2u);
    Back();
    EXPECT_FALSE(Live("Credit"));
    EXPECT_TRUE(Live("SettingWindow"));
    EXPECT_EQ(BackButtonController::Instance()->currentBtns.size(), 1u);
    Back();
    EXPECT_FALSE(Live("SettingWindow"));
    EXPECT_TRUE(BackButtonController::Instance()->currentBtns.empty());
}

TEST_F(BackKeyTest, ABoxWithoutBackButtonsClosesAndTheNextPressAsksToQuit) {
    UI_MessageBox::Show("", "Text", {UI_MessageBox::BtnWrapper{"OK", nullptr, {}, true}});
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    Back();
    EXPECT_FALSE(Live("MessageBox"));

    struct Case {
        const char* press;
        bool quits;
    };
    for (const Case c : {Case{"Cancel", false}, Case{"Confirm", true}}) {
        SCOPED_TRACE(c.press);
        Back();
        ASSERT_TRUE(Live("MessageBox"));
        EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/TitleRow/Title"), "Info");
        EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/Content"),
                  "Do you want to quit the game?");
        ASSERT_EQ(Captions(), (std::vector<std::string>{"Confirm", "Cancel"}));
        auto* box = Box();
        // Confirm in pink, Cancel in green.
        EXPECT_EQ(box->liveButtons()[0]->GetComponent<engine::Image>()->color(),
                  box->btnPalette[2]);
        EXPECT_EQ(box->liveButtons()[1]->GetComponent<engine::Image>()->color(),
                  box->btnPalette[5]);
        EXPECT_TRUE(box->liveButtons()[std::string(c.press) == "Confirm" ? 0 : 1]->Press());
        Settle();
        EXPECT_FALSE(Live("MessageBox"));
        EXPECT_EQ(E().IsQuitting(), c.quits);
    }
}

TEST_F(BackKeyTest, IgnoredDuringAPageChangeAndWhileTheContinuePromptIsUp) {
    Show("SettingWindow");
    Controller()->ChangePage("Store");
    ASSERT_TRUE(Controller()->IsPageTransition());
    Back(0.0f);
    Settle();
    EXPECT_TRUE(Live("SettingWindow"));

    Show("Continue");
    Back();
    EXPECT_TRUE(Live("SettingWindow"));
    EXPECT_TRUE(Live("Continue"));
    EXPECT_FALSE(Live("MessageBox"));
}

TEST_F(BackKeyTest, ADestroyedButtonLeavesTheStackAndTheNextOneIsPressed) {
    int older = 0, newer = 0;
    auto* controller = BackButtonController::Instance();
    controller->RegisterBackButton(LooseButton("Older", &older));
    auto* top = LooseButton("Newer", &newer);
    controller->RegisterBackButton(top);
    engine::EngineObject::Destroy(top->gameObject());
    ui.StepFrames(1);
    Back();
    EXPECT_EQ(newer, 0);
    EXPECT_EQ(older, 1);
    EXPECT_EQ(controller->currentBtns.size(), 1u);
}

TEST_F(BackKeyTest, RegisteringAButtonAgainMovesItToTheTop) {
    int a = 0, b = 0;
    auto* controller = BackButtonController::Instance();
    auto* first = LooseButton("A", &a);
    controller->RegisterBackButton(first);
    controller->RegisterBackButton(LooseButton("B", &b));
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
