#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "game/screens/UI_MessageBubble.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

using Game::UI_MessageBubble;

class MessageBubblePictureTest : public ScreensTest {
  protected:
    testing_support::PageScreen m_screen;
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    static engine::Color Pixel(const engine::Vector2& p) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

// A target left of the centre gets a body that leans right, towards the centre, and nothing on
// its far side; a target right of the centre the other way round.
TEST_F(MessageBubblePictureTest, TheBodyShowsOnThePointersSideTowardsTheCentre) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Boot();
    Controller()->ChangePage("Workshop");
    Settle();
    auto* page = ui.Find("Workshop", "Workshop");
    ASSERT_NE(page, nullptr);
    auto* target = engine::RectTransform::Of(engine::RectTransform::CreateUIObject("Target", page));
    target->SetAnchorMin({0.5f, 0.5f});
    target->SetAnchorMax({0.5f, 0.5f});
    target->SetSizeDelta({100.0f, 60.0f});
    struct Case {
        const char* name;
        float targetX;
        float lean;  // +1: the body's centre lies right of the target
    };
    for (const Case c : {Case{"left", -400.0f, 1.0f}, Case{"right", 400.0f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        target->SetAnchoredPosition({c.targetX, 300.0f});
        auto* bubble = Controller()->GetInjectionInstance<UI_MessageBubble>();
        ASSERT_NE(bubble, nullptr);
        auto* body = bubble->body();
        auto* bodyImage = body->gameObject()->GetComponent<engine::Image>();
        // Where the body leans to and the same place mirrored about the target, as the model
        // lays them out; the background there is read before the bubble shows.
        ASSERT_TRUE(UI_MessageBubble::Show("Not enough coins", target,
                                           UI_MessageBubble::TriPosition::Up, 0, 0, 0.2f, 0.2f,
                                           30.0f));
        Settle(0.5f);
        ASSERT_FLOAT_EQ(bubble->canvasGroup()->alpha(), 1.0f);
        const engine::Rect bodyRect = engine::UILayout::ScreenRectOf(*body);
        const engine::Rect targetRect = engine::UILayout::ScreenRectOf(*target);
        const float targetMid = targetRect.x + targetRect.width * 0.5f;
        const float bodyMid = bodyRect.x + bodyRect.width * 0.5f;
        ASSERT_GT((bodyMid - targetMid) * c.lean, 200.0f) << "the body does not lean inwards";
        // Inside the body on its leaning side (away from the caption, near its lower edge), and
        // as far out on the target's other side.
        const engine::Vector2 near{bodyMid + c.lean * 200.0f, bodyRect.y + 12.0f};
        const engine::Vector2 far{2 * targetMid - near.x, near.y};
        UI_MessageBubble::Hide();
        Settle();
        DrawFrame();
        const engine::Color backgroundNear = Pixel(near);
        const engine::Color backgroundFar = Pixel(far);

        ASSERT_TRUE(UI_MessageBubble::Show("Not enough coins", target,
                                           UI_MessageBubble::TriPosition::Up, 0, 0, 0.2f, 0.2f,
                                           30.0f));
        Settle(0.5f);
        DrawFrame();
        testing_support::SaveScreen(std::string("bubble-") + c.name);
        ExpectNear(Pixel(near), bodyImage->color());
        ExpectNear(Pixel(far), backgroundFar);
        EXPECT_GT(std::abs(backgroundNear.r - bodyImage->color().r) +
                      std::abs(backgroundNear.b - bodyImage->color().b),
                  0.2f)
            << "the body's colour cannot be told from the page behind it";
        // The pointer stands on the target's side of the body, under the target's middle.
        const engine::Rect pointer = engine::UILayout::ScreenRectOf(*bubble->pointer());
        EXPECT_NEAR(pointer.x + pointer.width * 0.5f, targetMid, 1.0f);
        ExpectNear(Pixel({pointer.x + pointer.width * 0.5f, pointer.y + pointer.height * 0.5f}),
                   bubble->pointer()->gameObject()->GetComponent<engine::Image>()->color());
        UI_MessageBubble::Hide();
        Settle();
    }
    // Down: the body stands above the target and the flipped pointer points down at it, wide at
    // the body and narrow at its tip.
    target->SetAnchoredPosition({0.0f, -300.0f});
    ASSERT_TRUE(UI_MessageBubble::Show("Sign in first", target, UI_MessageBubble::TriPosition::Down,
                                       0, 0, 0.2f, 0.2f, 30.0f));
    Settle(0.5f);
    DrawFrame();
    testing_support::SaveScreen("bubble-down");
    auto* bubble = Controller()->GetInjectionInstance<UI_MessageBubble>();
    const engine::Rect body = engine::UILayout::ScreenRectOf(*bubble->body());
    const engine::Rect pointer = engine::UILayout::ScreenRectOf(*bubble->pointer());
    const engine::Rect targetRect = engine::UILayout::ScreenRectOf(*target);
    EXPECT_GT(body.y, targetRect.yMax());
    EXPECT_NEAR(pointer.yMax(), body.y, 1.0f);
    const auto white = bubble->pointer()->gameObject()->GetComponent<engine::Image>()->color();
    const float mid = pointer.x + pointer.width * 0.5f;
    // Near the body the pointer is wide, near its tip narrow: a quarter of its width out from the
    // middle it shows by the body and not by the tip.
    ExpectNear(Pixel({mid + pointer.width * 0.3f, pointer.yMax() - 3}), white);
    EXPECT_LT(Pixel({mid + pointer.width * 0.3f, pointer.y + 3}).r, 0.2f);
    ExpectNear(Pixel({mid, pointer.y + 4}), white);
}

// The bubble's text is rich text: "<sprite=0>" draws the shipped coin inline, where the label
// measured it.
TEST_F(MessageBubblePictureTest, ACoinSpriteInTheTextIsDrawnWhereTheLabelMeasuredIt) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Boot();
    Controller()->ChangePage("Workshop");
    Settle();
    auto* page = ui.Find("Workshop", "Workshop");
    auto* target = engine::RectTransform::Of(engine::RectTransform::CreateUIObject("Target", page));
    target->SetAnchorMin({0.5f, 0.5f});
    target->SetAnchorMax({0.5f, 0.5f});
    target->SetSizeDelta({100.0f, 60.0f});
    target->SetAnchoredPosition({0.0f, 300.0f});
    ASSERT_TRUE(UI_MessageBubble::Show("Need 300 <sprite=0>", target,
                                       UI_MessageBubble::TriPosition::Up, 0, 0, 0.2f, 0.2f, 30.0f));
    Settle(0.5f);
    DrawFrame();
    testing_support::SaveScreen("bubble-coin");
    auto* bubble = Controller()->GetInjectionInstance<UI_MessageBubble>();
    auto* label = dynamic_cast<engine::RichTextLabel*>(
        bubble->body()->gameObject()->Find("Text")->GetComponent<engine::Text>());
    ASSERT_NE(label, nullptr);
    const auto& info = label->textInfo();
    ASSERT_EQ(info.spriteInfo.size(), 1u);
    const auto& coin = info.spriteInfo[0];
    // The label's local space onto the screen (the bubble stands at its full scale of 1).
    auto* rect = engine::RectTransform::Of(label->gameObject());
    const engine::Rect local = engine::UILayout::LocalRectOf(*rect);
    const engine::Rect screen = engine::UILayout::ScreenRectOf(*rect);
    auto toScreen = [&](float x, float y) {
        return engine::Vector2{screen.x + (x - local.x), screen.y + (y - local.y)};
    };
    const float side = coin.topRight.x - coin.bottomLeft.x;
    EXPECT_FLOAT_EQ(side, static_cast<float>(label->m_fontSize));
    // The gold rim, left of the coin's middle, and its darker ring.
    const engine::Color rim =
        Pixel(toScreen(coin.bottomLeft.x + side * 0.1f, coin.bottomLeft.y + side * 0.5f));
    EXPECT_GT(rim.r, 0.9f);
    EXPECT_GT(rim.g, 0.7f);
    EXPECT_LT(rim.b, 0.35f);
    // Right of the square the body's white shows again (the end of the text).
    ExpectNear(Pixel(toScreen(coin.topRight.x + 4, coin.bottomLeft.y + side * 0.5f)),
               bubble->body()->gameObject()->GetComponent<engine::Image>()->color());
}

}  // namespace
}  // namespace game_test
