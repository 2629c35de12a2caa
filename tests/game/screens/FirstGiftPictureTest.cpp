#include <gtest/gtest.h>

#include <string>

#include "ResultPageFixture.h"
#include "ScreenInk.h"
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
class FirstGiftPictureTest : public ResultPageTest {
  protected:
    FirstGiftPictureTest() { testing_support::ResetRendering(); }
    ~FirstGiftPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        ResultPageTest::SetUp();
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
    engine::GameObject* Get(const std::string& page, const std::string& item,
                            const std::string& path = "") {
        auto* o = ui.Find(page, item, path);
        EXPECT_NE(o, nullptr) << page << " " << item << " " << path;
        return o;
    }
    static engine::Color ColourOf(const engine::GameObject& o) {
        return o.GetComponent<engine::Image>()->color();
    }
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
    static engine::Color Pixel(float x, float y) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(FirstGiftPictureTest, TheSettledGiftShowsItsPanelItsAmountAndItsClaimButtonInTheMiddle) {
    provider->DeleteKey(UI_FirstGift::PP_FirstGift);  // a player who has not claimed it
    ASSERT_TRUE(UI_FirstGift::TryShow());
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
    EXPECT_NEAR(p.x + p.width * 0.5f, 540.0f, 0.5f);
    EXPECT_NEAR(p.y + p.height * 0.5f, 960.0f, 0.5f);
    ExpectNear(Pixel(p.x + 12, p.y + 12), ColourOf(*panel));
    ExpectNear(Pixel(p.xMax() - 12, p.yMax() - 12), ColourOf(*panel));
    const engine::Rect c = ScreenRect(*claim);
    ExpectNear(Pixel(c.x + 10, c.y + c.height * 0.5f), ColourOf(*claim));
    const engine::Rect caption = InkIn(c, ColourOf(*claim));
    ASSERT_GT(caption.width, 40.0f) << "no caption on the claim button";
    EXPECT_NEAR(caption.x + caption.width * 0.5f, c.x + c.width * 0.5f, 6.0f);
    const engine::Rect d = ScreenRect(*desc);
    const engine::Rect amount = InkIn(d, ColourOf(*panel));
    ASSERT_GT(amount.width, 200.0f) << "no amount text drawn";
    EXPECT_NEAR(amount.x + amount.width * 0.5f, 540.0f, 8.0f);
}

TEST_F(FirstGiftPictureTest, TheAddButtonStandsBetweenTheCoinCounterAndTheSettingsButton) {
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("coin-bar-add");
    auto* add = Get("Home", "TopBar", "Currency/Add");
    auto* counter = Get("Home", "TopBar", "Currency");
    auto* setting = Get("Home", "TopBar", "Setting");
    ASSERT_TRUE(add && counter && setting);
    const engine::Rect a = ScreenRect(*add);
    EXPECT_GE(a.x, ScreenRect(*counter).xMax());
    EXPECT_LE(a.xMax(), ScreenRect(*setting).x);
    ExpectNear(Pixel(a.x + 4, a.y + 4), ColourOf(*add));
    const engine::Rect plus = InkIn(a, ColourOf(*add));
    ASSERT_GT(plus.width, 10.0f) << "no + drawn on the add button";
    EXPECT_NEAR(plus.x + plus.width * 0.5f, a.x + a.width * 0.5f, 4.0f);
    EXPECT_NEAR(plus.y + plus.height * 0.5f, a.y + a.height * 0.5f, 6.0f);
}

}  // namespace
}  // namespace game_test
