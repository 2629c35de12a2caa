/*
 * Draws the lobby with the first gift or the coin bar on it and checks the picture against the
 * layout. Each test finds its objects by page and path, turns their rectangles into screen pixels,
 * and then samples colours and measures the drawn text inside them. Frames must settle before
 * drawing, or the pixels would show an animation halfway.
 */
#include <gtest/gtest.h>

#include <string>

#include "LobbyPictureFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "game/screens/UI_FirstGift.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

using Game::UI_FirstGift;

// The shipped first gift over the home page and the coin counter's add button, drawn at the
// canvas's own 1080 x 1920.
class FirstGiftPictureTest : public LobbyPictureTest {
  protected:
    void SetUp() override {
        // The base sets up the lobby first, since changing the page needs its controller.
        LobbyPictureTest::SetUp();
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
};

TEST_F(FirstGiftPictureTest, TheSettledGiftShowsItsPanelItsAmountAndItsClaimButtonInTheMiddle) {
    // TryShow is expected to succeed only because the claim key is gone.
    provider->DeleteKey(UI_FirstGift::PP_FirstGift);  // a player who has not claimed it
    ASSERT_TRUE(UI_FirstGift::TryShow());
    // Leaves time for the panel to pop up; measured earlier, it would be narrower than 860.
    Settle(2.0f);
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("first-gift");
    const std::string page = UI_FirstGift::kPage;
    auto* panel = Get(page, page, "Panel");
    auto* claim = Get(page, page, "Panel/Claim");
    auto* desc = Get(page, page, "Panel/Desc");
    ASSERT_TRUE(panel && claim && desc);
    const engine::Rect p = ScreenRect(*panel);
    // Popped to its full size, around the screen's centre.
    EXPECT_NEAR(p.width, 860.0f, 0.5f);
    // 540 and 960 are half of 1080 and 1920.
    EXPECT_NEAR(p.x + p.width * 0.5f, 540.0f, 0.5f);
    EXPECT_NEAR(p.y + p.height * 0.5f, 960.0f, 0.5f);
    // Sampled 12 pixels inside two opposite corners, clear of the panel's edge.
    ExpectNearColour(PixelAt(p.x + 12, p.y + 12), ColourOf(*panel));
    ExpectNearColour(PixelAt(p.xMax() - 12, p.yMax() - 12), ColourOf(*panel));
    const engine::Rect c = ScreenRect(*claim);
    ExpectNearColour(PixelAt(c.x + 10, c.y + c.height * 0.5f), ColourOf(*claim));
    // The button's own colour is passed as the background, so what is measured is the caption
    // drawn over it.
    const engine::Rect caption = InkIn(c, ColourOf(*claim));
    ASSERT_GT(caption.width, 40.0f) << "no caption on the claim button";
    EXPECT_NEAR(caption.x + caption.width * 0.5f, c.x + c.width * 0.5f, 6.0f);
    const engine::Rect d = ScreenRect(*desc);
    // The description lies on the panel, so here the panel's colour is the background.
    const engine::Rect amount = InkIn(d, ColourOf(*panel));
    ASSERT_GT(amount.width, 200.0f) << "no amount text drawn";
    EXPECT_NEAR(amount.x + amount.width * 0.5f, 540.0f, 8.0f);
}

TEST_F(FirstGiftPictureTest, TheAddButtonStandsBetweenTheCoinCounterAndTheSettingsButton) {
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("coin-bar-add");
    auto* add = Get("Welcome", "TopBar", "Currency/Add");
    auto* counter = Get("Welcome", "TopBar", "Currency");
    auto* setting = Get("Welcome", "TopBar", "Setting");
    ASSERT_TRUE(add && counter && setting);
    const engine::Rect a = ScreenRect(*add);
    // Together these two checks keep the button clear of both neighbours; touching edges are still
    // accepted.
    EXPECT_GE(a.x, ScreenRect(*counter).xMax());
    EXPECT_LE(a.xMax(), ScreenRect(*setting).x);
    ExpectNearColour(PixelAt(a.x + 4, a.y + 4), ColourOf(*add));
    const engine::Rect plus = InkIn(a, ColourOf(*add));
    ASSERT_GT(plus.width, 10.0f) << "no + drawn on the add button";
    EXPECT_NEAR(plus.x + plus.width * 0.5f, a.x + a.width * 0.5f, 4.0f);
    EXPECT_NEAR(plus.y + plus.height * 0.5f, a.y + a.height * 0.5f, 6.0f);
}

}  // namespace
}  // namespace game_test
