#include <gtest/gtest.h>

#include "ResultPageFixture.h"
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
    void DrawFrame() {
        engine::RenderPipeline::RequestScreen();
        E().Step(1.0f / 60.0f);
    }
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
}

}  // namespace
}  // namespace game_test
