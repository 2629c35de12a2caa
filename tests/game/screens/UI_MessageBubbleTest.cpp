#include <gtest/gtest.h>

#include <iterator>

#include "ScreensFixture.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/UI_MessageBubble.h"

namespace game_test {
namespace {

using Game::UI_MessageBubble;

class MessageBubbleTest : public ScreensTest {
  protected:
    void SetUp() override {
        Boot();
        E().AddInputDriver([this] {
            if (m_press)
                engine::Input::TouchDown(0, {540.0f, 200.0f});
            else if (engine::Input::touchCount() > 0)
                engine::Input::TouchUp(0);
            m_press = false;
        });
        // A target of 100 x 60 on the store page, placed by each test.
        Controller()->ChangePage("Store");
        Settle();
        auto* page = ui.Find("Store", "Store");
        ASSERT_NE(page, nullptr);
        auto* go = engine::RectTransform::CreateUIObject("Target", page);
        target = engine::RectTransform::Of(go);
        target->SetSizeDelta({100.0f, 60.0f});
        Place(0.0f, 300.0f);
    }
    // The target's centre, from the canvas centre.
    void Place(float x, float y) {
        target->SetAnchorMin({0.5f, 0.5f});
        target->SetAnchorMax({0.5f, 0.5f});
        target->SetAnchoredPosition({x, y});
    }
    bool Show(float keep = 3.0f) {
        return UI_MessageBubble::Show("Not enough coins", target, UI_MessageBubble::TriPosition::Up,
                                      0, 0, 0.2f, 0.2f, keep);
    }
    // A touch goes down in the next frame.
    void Press() {
        m_press = true;
        ui.StepFrames(1);
    }
    UI_MessageBubble* Bubble() { return Controller()->GetInjectionInstance<UI_MessageBubble>(); }

    engine::RectTransform* target = nullptr;

  private:
    bool m_press = false;
};

TEST_F(MessageBubbleTest, APressInTheFrameOfShowLeavesItAndALaterOneHidesIt) {
    ASSERT_TRUE(Show());
    Press();
    ui.StepFrames(5);
    EXPECT_TRUE(Live("MessageBubble"));
    Press();
    Settle();
    EXPECT_FALSE(Live("MessageBubble"));
}

TEST_F(MessageBubbleTest, ItLeavesAfterItsKeepTimeAndASecondShowRestartsIt) {
    ASSERT_TRUE(Show());
    ui.StepSeconds(2.9f);
    EXPECT_TRUE(Live("MessageBubble"));
    ui.StepSeconds(0.4f);
    EXPECT_FALSE(Live("MessageBubble"));

    ASSERT_TRUE(Show());
    ui.StepSeconds(2.0f);
    ASSERT_TRUE(Show());  // at 2 s: kept 3 s from now, so until about 5 s
    ui.StepSeconds(2.7f);
    EXPECT_TRUE(Live("MessageBubble"));
    ui.StepSeconds(0.6f);
    EXPECT_FALSE(Live("MessageBubble"));
}

TEST_F(MessageBubbleTest, AnotherOverlayLeavingHidesItButLoadingLeavingDoesNot) {
    struct Case {
        const char* overlay;
        bool stays;
    };
    for (const Case c : {Case{"Loading", true}, Case{"PackList", false}}) {
        SCOPED_TRACE(c.overlay);
        Controller()->ShowOverlayViewPage(c.overlay);
        Settle(0.5f);
        ASSERT_TRUE(Show(30.0f));
        Settle(0.5f);
        ASSERT_TRUE(Live("MessageBubble"));
        Controller()->LeaveOverlayViewPage(c.overlay);
        Settle();
        EXPECT_EQ(Live("MessageBubble"), c.stays);
        UI_MessageBubble::Hide();
        Settle();
    }
}

TEST_F(MessageBubbleTest, AFullPageChangeHidesIt) {
    ASSERT_TRUE(Show(30.0f));
    Settle(0.5f);
    ASSERT_TRUE(Live("MessageBubble"));
    Controller()->ChangePage("Skin");
    Settle();
    EXPECT_FALSE(Live("MessageBubble"));
}

TEST_F(MessageBubbleTest, FarToTheSideTheBodyLeansInwardsWithThePointerInsideItsEdge) {
    struct Case {
        float targetX;
        float bodyX;  // the body's centre from the pointer
    };
    // The body is 600 wide: within 300 of the centre it is centred on the target; farther out
    // it leans towards the centre with the pointer 50 inside its edge (300 - 50 = 250).
    for (const Case c :
         {Case{0.0f, 0.0f}, Case{250.0f, 0.0f}, Case{400.0f, -250.0f}, Case{-400.0f, 250.0f}}) {
        SCOPED_TRACE(c.targetX);
        Place(c.targetX, 300.0f);
        ASSERT_TRUE(Show(30.0f));
        Settle(0.5f);
        auto* bubble = Bubble();
        ASSERT_TRUE(Live("MessageBubble"));
        EXPECT_FLOAT_EQ(bubble->body()->anchoredPosition().x, c.bodyX);
        // The root sits at the target's bottom edge (Up: the body hangs below it).
        EXPECT_NEAR(bubble->root()->anchoredPosition().x, c.targetX, 0.5f);
        EXPECT_NEAR(bubble->root()->anchoredPosition().y, 300.0f - 30.0f, 0.5f);
        UI_MessageBubble::Hide();
        Settle();
    }
}

// The pop-in, at frames of 0.05 s from the frame the bubble is placed in: 0.1 s of game time
// later the sequence starts and runs its 0.2 s in four frames, stepped in the frame it is made.
// OutBack with the overshoot 1.70158: 1 + 2.70158 (t - 1)^3 + 1.70158 (t - 1)^2, so t = 0.25,
// 0.5, 0.75 give 0.8174, 1.0877, 1.0641; the alpha runs straight.
struct Pose {
    float scale, alpha;
};
constexpr Pose kPopIn[] = {{0, 0}, {0, 0}, {0.8174f, 0.25f}, {1.0877f, 0.5f}, {1.0641f, 0.75f},
                           {1, 1}, {1, 1}};

void ExpectPose(UI_MessageBubble& bubble, const Pose& want) {
    EXPECT_NEAR(bubble.root()->localScale().x, want.scale, 1e-3f);
    EXPECT_NEAR(bubble.root()->localScale().y, want.scale, 1e-3f);
    EXPECT_NEAR(bubble.canvasGroup()->alpha(), want.alpha, 1e-4f);
}

TEST_F(MessageBubbleTest, ItPopsInWithAnOvershootingScaleAndAFadeAfterAPause) {
    ASSERT_TRUE(Show(30.0f));
    for (size_t f = 0; f < std::size(kPopIn); ++f) {
        ui.StepFrames(1);
        SCOPED_TRACE(f);
        ASSERT_TRUE(Bubble()->gameObject()->activeInHierarchy());
        ExpectPose(*Bubble(), kPopIn[f]);
    }
    EXPECT_FALSE(Bubble()->showAnimSeq.IsActive());
}

TEST_F(MessageBubbleTest, AShowWhileItIsUpPopsItInAgainFromNothing) {
    ASSERT_TRUE(Show(30.0f));
    ui.StepFrames(3);  // half way through the pop-in
    ASSERT_TRUE(Bubble()->showAnimSeq.IsActive());
    ASSERT_TRUE(Show(30.0f));
    for (size_t f = 0; f < std::size(kPopIn); ++f) {
        ui.StepFrames(1);
        SCOPED_TRACE(f);
        ExpectPose(*Bubble(), kPopIn[f]);
    }
}

TEST_F(MessageBubbleTest, ItFadesOutOverAFifthOfASecondWhateverItsHideTimeAndThenGoes) {
    ASSERT_TRUE(UI_MessageBubble::Show("Not enough coins", target,
                                       UI_MessageBubble::TriPosition::Up, 0, 0, 0.2f, 1.5f, 30));
    Settle(0.5f);
    UI_MessageBubble::Hide();
    // 0.2 s at frames of 0.05 s: a quarter of the alpha per frame, then the element goes.
    for (const float alpha : {0.75f, 0.5f, 0.25f}) {
        ui.StepFrames(1);
        SCOPED_TRACE(alpha);
        ASSERT_TRUE(Bubble()->gameObject()->activeInHierarchy());
        EXPECT_NEAR(Bubble()->canvasGroup()->alpha(), alpha, 1e-4f);
        EXPECT_FLOAT_EQ(Bubble()->root()->localScale().x, 1.0f);
        EXPECT_TRUE(Bubble()->isProtectedForClickHide);
    }
    ui.StepFrames(1);
    EXPECT_FALSE(Bubble()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Bubble()->isProtectedForClickHide);
}

TEST_F(MessageBubbleTest, ALeaveDuringThePopInFadesFromWhereItWas) {
    ASSERT_TRUE(Show(30.0f));
    ui.StepFrames(4);  // the alpha at a half
    UI_MessageBubble::Hide();
    // The pop-in stops at once (the full scale), the fade runs from a half to 0 over 0.2 s.
    ui.StepFrames(1);
    EXPECT_FALSE(Bubble()->showAnimSeq.IsActive());
    EXPECT_FLOAT_EQ(Bubble()->root()->localScale().x, 1.0f);
    EXPECT_NEAR(Bubble()->canvasGroup()->alpha(), 0.375f, 1e-4f);
    ui.StepFrames(3);
    EXPECT_FALSE(Bubble()->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace game_test
