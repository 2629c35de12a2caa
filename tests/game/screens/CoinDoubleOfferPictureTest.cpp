/*
 * Draws the home page's coin-double button and the offer overlay, then judges the result by the
 * pixels on the screen. Each test finds its objects in the page, takes their screen rectangles,
 * and compares sampled colours and the extent of drawn text with what those objects should show. A
 * frame has to be drawn after each change and before pixels are read, or the samples would show
 * the earlier state. The wall clock stands still, so the countdown text is known exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LobbyPictureFixture.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/LocalNotifications.h"
#include "engine/ui/Graphic.h"
#include "game/PageNames.h"
#include "game/services/VIPManager.h"
#include "support/FakeLocalNotifications.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

constexpr const char* kHome = Game::PageNames::kSongListFull;
constexpr const char* kOffer = Game::PageNames::kTimeSoda;
constexpr const char* kButton = "BtnRect_AdLimitDouble";

// The shipped home page's coin-double button and the overlay "TimeSoda", drawn at the canvas's
// own 1080 x 1920.
class CoinDoubleOfferPictureTest : public LobbyPictureTest {
  protected:
    // Members are initialised before the constructor body runs, so the clock declared further down
    // already exists here. The fake notifications replace the static service until the destructor
    // resets it.
    CoinDoubleOfferPictureTest() {
        engine::WallClock::Set(clock);
        engine::LocalNotifications::Set(
            std::make_shared<testing_support::FakeLocalNotifications>());
    }
    ~CoinDoubleOfferPictureTest() override { engine::LocalNotifications::Reset(); }
    void SetUp() override {
        LobbyPictureTest::SetUp();
        Controller()->ChangePage(kHome);
        Settle();
    }
    static engine::Vector2 Centre(const engine::Rect& r) {
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // The clock counts milliseconds. The 64-bit literal matters: seconds times 1000 is about
    // 1.7e12, far beyond 32 bits.
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(int64_t{1704067200} * 1000);
};

TEST_F(CoinDoubleOfferPictureTest, TheRunningButtonShowsItsLookAndItsCountdownBelowIt) {
    const std::string label = std::string(kButton) + "/Label";
    testing_support::DrawScreenFrame(E());
    auto* button = Get(kHome, "HomeSideBtns", kButton);
    auto* offer = Get(kHome, "HomeSideBtns", std::string(kButton) + "/Offer");
    auto* running = Get(kHome, "HomeSideBtns", std::string(kButton) + "/Running");
    auto* text = Get(kHome, "HomeSideBtns", label);
    ASSERT_TRUE(button && offer && running && text);
    const engine::Rect b = ScreenRect(*button);
    const engine::Rect l = ScreenRect(*text);
    // On the screen, at the right edge, the label below the button.
    EXPECT_GE(l.x, 0.0f);
    EXPECT_LE(l.xMax(), 1080.0f);
    // Screen y grows upwards, so below means the label's top edge is under the button's bottom
    // edge, with less than one pixel of overlap allowed.
    EXPECT_LT(l.yMax(), b.y + 1.0f);
    ExpectNearColour(PixelAt(Centre(b).x, Centre(b).y), ColourOf(*offer));
    // A pixel just inside the label's corner serves as the background colour. It is taken once and
    // used to measure both the offer's caption and the later countdown, so both widths are found
    // in the same way.
    const engine::Color ground = PixelAt(l.x + 1, l.y + 1);
    const float offerWidth = InkIn(l, ground).width;

    Game::VIPManager::DoAdLimitDouble({}, true);
    // One frame lets the button write its countdown. The manual clock has not moved, so the full
    // 600 seconds remain and read as "10 min 0 s".
    ui.StepFrames(1);
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("coin-double-running");
    ASSERT_EQ(ui.LabelText(kHome, "HomeSideBtns", label), "10 min 0 s");
    ExpectNearColour(PixelAt(Centre(b).x, Centre(b).y), ColourOf(*running));
    const engine::Rect ink = InkIn(l, ground);
    // The countdown is drawn, wider than the offer's caption, centred under the button.
    ASSERT_GT(ink.width, 60.0f) << "no countdown drawn";
    EXPECT_GT(ink.width, offerWidth);
    EXPECT_NEAR(ink.x + ink.width * 0.5f, Centre(b).x, 8.0f);
}

TEST_F(CoinDoubleOfferPictureTest, TheOfferShowsItsPanelItsTextAndBothButtonsInTheMiddle) {
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle(2.0f);
    testing_support::DrawScreenFrame(E());
    testing_support::SaveScreen("coin-double-offer");
    // The overlay's page and its item carry the same name, hence the repeated argument in the
    // lookups.
    const std::string page = kOffer;
    auto* panel = Get(page, page, "Panel");
    auto* desc = Get(page, page, "Panel/Desc");
    auto* ok = Get(page, page, "Panel/OK");
    auto* shine = Get(page, page, "Panel/OK/Shine");
    auto* no = Get(page, page, "Panel/NO");
    ASSERT_TRUE(panel && desc && ok && shine && no);
    const engine::Rect p = ScreenRect(*panel);
    EXPECT_NEAR(Centre(p).x, 540.0f, 0.5f);
    EXPECT_NEAR(Centre(p).y, 960.0f, 0.5f);
    // Two opposite corners, each sampled 12 pixels inwards, show that the panel's colour reaches
    // across its whole rectangle.
    ExpectNearColour(PixelAt(p.x + 12, p.y + 12), ColourOf(*panel));
    ExpectNearColour(PixelAt(p.xMax() - 12, p.yMax() - 12), ColourOf(*panel));
    // The panel's own colour is the background here, so what remains is the text. Its middle may
    // be up to 8 pixels off 540, half the screen's width.
    const engine::Rect d = InkIn(ScreenRect(*desc), ColourOf(*panel));
    ASSERT_GT(d.width, 300.0f) << "no description drawn";
    EXPECT_NEAR(d.x + d.width * 0.5f, 540.0f, 8.0f);
    const engine::Rect o = ScreenRect(*ok);
    // Sampled near the right edge, away from the shine on the left part, to get the button's plain
    // colour.
    ExpectNearColour(PixelAt(o.xMax() - 10, Centre(o).y), ColourOf(*ok));
    // The shine lies lighter over the claim button's left part.
    const engine::Vector2 s = Centre(ScreenRect(*shine));
    const engine::Color lit = PixelAt(s.x, s.y), base = ColourOf(*ok);
    // The shine must raise green and blue by more than 0.1 over the button's base colour; red is
    // not compared.
    EXPECT_GT(lit.g, base.g + 0.1f);
    EXPECT_GT(lit.b, base.b + 0.1f);
    const engine::Rect n = ScreenRect(*no);
    // With y growing upwards, the decline button's top lies under the claim button's bottom edge.
    EXPECT_LT(n.yMax(), o.y);
    ExpectNearColour(PixelAt(n.x + 8, Centre(n).y), ColourOf(*no));
    const engine::Rect caption = InkIn(n, ColourOf(*no));
    ASSERT_GT(caption.width, 60.0f) << "no caption on the decline button";
    EXPECT_NEAR(caption.x + caption.width * 0.5f, Centre(n).x, 6.0f);
}

}  // namespace
}  // namespace game_test
