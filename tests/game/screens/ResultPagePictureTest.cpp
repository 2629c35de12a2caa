#include <gtest/gtest.h>

#include "ResultPageFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

class ResultPagePictureTest : public ResultPageTest {
  protected:
    ResultPagePictureTest() { testing_support::ResetRendering(); }
    ~ResultPagePictureTest() override { testing_support::ResetRendering(); }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    // The colour a few pixels inside the lower-left corner of the sign's place (away from its
    // caption).
    engine::Color AtSign() const {
        const auto r =
            engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(page->fullComboSign.Get()));
        return engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 8, static_cast<int>(r.y) + 8);
    }
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

TEST_F(ResultPagePictureTest, TheFullComboSignShowsAtItsPlaceOnlyForAFullCombo) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    const auto sign = page->fullComboSign->GetComponent<engine::Image>()->color();
    const auto background = page->GetComponent<engine::Image>()->color();
    for (bool fullCombo : {true, false}) {
        SCOPED_TRACE(fullCombo ? "full combo" : "no full combo");
        NewResult(12, fullCombo ? 1.0f : 0.87f, fullCombo ? 98000 : 73500, fullCombo, 1.0f);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        DrawFrame();
        testing_support::SaveScreen(fullCombo ? "result-full-combo" : "result");
        ExpectNear(AtSign(), fullCombo ? sign : background);
        Controller()->ChangePage("SongList_Full");
        Settle();
    }
}

// After the reveal every caption and number stands in the middle of its place, and the double
// button's caption and coins side by side.
TEST_F(ResultPagePictureTest, AfterTheRevealTheCaptionsAndNumbersStandCentredInTheirPlaces) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    NewResult(12, 1.0f, 98000, true, 1.0f);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    Settle();  // the double's value pops in as the reveal ends
    DrawFrame();
    testing_support::SaveScreen("result-settled");
    const engine::Color ground = page->GetComponent<engine::Image>()->color();
    auto* root = page->gameObject();
    struct Place {
        const char* path;
        const char* box;  // the object whose image is the caption's ground; empty: the page's
    };
    for (const Place& p : {Place{"Replay", "Replay"}, Place{"Leave", "Leave"},
                           Place{"FullCombo", "FullCombo"}, Place{"HitRate/Text", "HitRate"},
                           Place{"Score", ""}, Place{"SongType", ""}, Place{"SongTitle", ""}}) {
        SCOPED_TRACE(p.path);
        auto* o = root->Find(p.path);
        ASSERT_NE(o, nullptr);
        // A box's ground as drawn, a few pixels inside its lower-left corner (away from the
        // caption; the hit rate's fill covers its bar at a full rate).
        auto groundOf = [&](const char* box) {
            const engine::Rect b = ScreenRect(*root->Find(box));
            return engine::ScreenPixels::GetPixel(static_cast<int>(b.x) + 4,
                                                  static_cast<int>(b.y) + 4);
        };
        const engine::Color behind = *p.box ? groundOf(p.box) : ground;
        const engine::Rect r = ScreenRect(*o);
        const engine::Rect ink = InkIn(r, behind);
        ASSERT_GT(ink.width, 20.0f) << "nothing drawn in its place";
        EXPECT_NEAR(ink.x + ink.width * 0.5f, r.x + r.width * 0.5f, 8.0f);
        EXPECT_NEAR(ink.y + ink.height * 0.5f, r.y + r.height * 0.5f, 10.0f);
        // Not cut at the place's edges: a blank margin all round.
        EXPECT_GT(ink.y, r.y + 2);
        EXPECT_LT(ink.yMax(), r.yMax() - 2);
    }
    // The double button: its caption on the left, the coins on the right, not over each other.
    auto* label = root->Find("Double/Label");
    auto* value = root->Find("Double/Value");
    ASSERT_TRUE(label && value);
    const engine::Rect l = ScreenRect(*label), v = ScreenRect(*value);
    EXPECT_LE(l.xMax(), v.x);
    const engine::Color green = root->Find("Double")->GetComponent<engine::Image>()->color();
    const engine::Rect ink = InkIn(l, green);
    ASSERT_GT(ink.width, 100.0f) << "no caption on the double button";
    EXPECT_GT(ink.x, l.x + 4);
    EXPECT_LT(ink.xMax(), l.xMax() - 4);
}

TEST_F(ResultPagePictureTest, TheLevelUpOverlayShowsItsTipOverThePageOnceItIsUp) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Game::ScreenServices::Current().playerLevel = [] {
        return Game::PlayerLevelValues{2, 45000, 62000, 1, 30000, 55000};
    };
    Game::ScreenServices::Current().OnPlayerLevelLoaded.Invoke(false);
    NewResult(12, 1.0f, 100000, true, 1.0f);
    ShowResult();
    for (float t = 0; t < 8 && !bar->IsWaitingForLevelUpTap(); t += 0.05f) ui.StepFrames(1);
    ASSERT_TRUE(bar->IsWaitingForLevelUpTap());
    ui.StepSeconds(0.5f);
    DrawFrame();
    testing_support::SaveScreen("result-level-up");
    auto* tip = ui.Find("UserLevelUp", "UserLevelUp", "ClickTip");
    ASSERT_NE(tip, nullptr);
    const auto r = engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(tip));
    ExpectNear(engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 8, static_cast<int>(r.y) + 8),
               tip->GetComponent<engine::Image>()->color());
    // The title, the new level and the tip's caption stand centred across the panel.
    auto* panel = ui.Find("UserLevelUp", "UserLevelUp", "Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect p = ScreenRect(*panel);
    const engine::Color panelGround =
        engine::ScreenPixels::GetPixel(static_cast<int>(p.x) + 4, static_cast<int>(p.y) + 4);
    for (const char* path : {"Title", "LevelText", "ClickTip/Label"}) {
        SCOPED_TRACE(path);
        auto* o = ui.Find("UserLevelUp", "UserLevelUp", path);
        ASSERT_NE(o, nullptr);
        const engine::Rect place = ScreenRect(*o);
        const engine::Rect ink =
            InkIn(place, std::string(path) == "ClickTip/Label"
                             ? engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 4,
                                                              static_cast<int>(r.y) + 4)
                             : panelGround);
        ASSERT_GT(ink.width, 20.0f) << "nothing drawn in its place";
        EXPECT_NEAR(ink.x + ink.width * 0.5f, p.x + p.width * 0.5f, 8.0f);
        EXPECT_NEAR(ink.y + ink.height * 0.5f, place.y + place.height * 0.5f, 10.0f);
    }
}

}  // namespace
}  // namespace game_test
