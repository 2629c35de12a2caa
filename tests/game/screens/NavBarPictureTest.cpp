#include <gtest/gtest.h>

#include "NavFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

// The navigation bar drawn at the canvas's own 1080 x 1920.
class NavBarPictureTest : public NavBarTest {
  protected:
    NavBarPictureTest() { testing_support::ResetRendering(); }
    ~NavBarPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
        NavBarTest::SetUp();
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    static engine::Color Pixel(float x, float y) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(x), static_cast<int>(y));
    }
    static engine::Color ColourOf(const engine::Component* c) {
        return c->GetComponent<engine::Image>()->color();
    }
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

TEST_F(NavBarPictureTest, TheSelectedIconIsDrawnRaisedInItsTintOverTheCentrePiece) {
    ASSERT_TRUE(nav->GoToPage("Battle"));
    Settle();
    DrawFrame();
    testing_support::SaveScreen("nav-battle");
    const engine::Color tint{52 / 255.0f, 98 / 255.0f, 110 / 255.0f, 1.0f};
    // Button 3 spans x 648 to 864 of the bar's lowest 200 px; its raised icon (60 px) stands
    // 2 units above the bar's middle, at y 102.
    const engine::Rect icon = ScreenRect(*Btn(3).Image->gameObject());
    EXPECT_NEAR(icon.x + icon.width * 0.5f, 756.0f, 0.5f);
    EXPECT_NEAR(icon.y + icon.height * 0.5f, 102.0f, 0.5f);
    ExpectNear(Pixel(756, 102), tint);
    // The circle shows round the icon, the centre piece below the circle.
    ExpectNear(Pixel(756, 140), ColourOf(Btn(3).ImageCircle.Get()));
    ExpectNear(Pixel(668, 20), ColourOf(nav->navBgCenterRect.Get()));
    ExpectNear(Pixel(850, 20), ColourOf(nav->navBgCenterRect.Get()));
    // Home is down at y 58 in its own colour, over a side piece.
    ExpectNear(Pixel(540, 58), Btn(2).activeColor);
    ExpectNear(Pixel(450, 20), ColourOf(nav->navBgLRect.Get()));
    ExpectNear(Pixel(1000, 20), ColourOf(nav->navBgRRect.Get()));
    EXPECT_NE(ColourOf(nav->navBgCenterRect.Get()), ColourOf(nav->navBgLRect.Get()));
}

}  // namespace
}  // namespace game_test
