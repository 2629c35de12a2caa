#include <gtest/gtest.h>

#include <fstream>

#include "ScreensFixture.h"
#include "engine/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/screens/UI_MessageBox.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

using Game::UI_MessageBox;

class MessageBoxPictureTest : public ScreensTest {
  protected:
    MessageBoxPictureTest() {
        testing_support::ResetRendering();
        // The pages are laid out for the canvas of 1080 x 1920.
        engine::Screen::SetResolution(1080, 1920);
    }
    ~MessageBoxPictureTest() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }
    void DrawFrame() {
        engine::RenderPipeline::RequestScreen();
        E().Step(1.0f / 60.0f);
    }
    // The colour a few pixels inside the lower-left corner of the rectangle on the screen (away
    // from the centred caption).
    static engine::Color Inside(const engine::RectTransform& rect) {
        const auto r = engine::UILayout::ScreenRectOf(rect);
        return engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 6, static_cast<int>(r.y) + 6);
    }
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

TEST_F(MessageBoxPictureTest, TheExitQuestionShowsTheBoxAndEachButtonInItsPalettesColour) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Boot();
    bool escape = true;
    E().AddInputDriver([&] {
        if (escape) engine::Input::KeyDown(engine::KeyCode::Escape);
        escape = false;
    });
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    DrawFrame();
    testing_support::SaveScreen("exit-question");
    auto* box = Controller()->GetInjectionInstance<UI_MessageBox>();
    ASSERT_EQ(box->liveButtons().size(), 2u);
    // Confirm in pink (2), Cancel in green (5): opaque buttons over the panel.
    ExpectNear(Inside(*engine::RectTransform::Of(box->liveButtons()[0]->gameObject())),
               box->btnPalette[2]);
    ExpectNear(Inside(*engine::RectTransform::Of(box->liveButtons()[1]->gameObject())),
               box->btnPalette[5]);
    // The panel shows its own flat colour beside the buttons.
    auto* panel = engine::RectTransform::Of(box->gameObject()->Find("Panel"));
    ExpectNear(Inside(*panel),
               box->gameObject()->Find("Panel")->GetComponent<engine::Image>()->color());
}

}  // namespace
}  // namespace game_test
