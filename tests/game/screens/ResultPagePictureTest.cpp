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
        const auto r = engine::UILayout::ScreenRectOf(
            *engine::RectTransform::Of(page->fullComboSign.Get()));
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

}  // namespace
}  // namespace game_test
