#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "game/screens/UI_Heart.h"
#include "support/RenderFixture.h"
#include "viewsystem/UIPlayerInput.h"

namespace game_test {
namespace {

class HudPictureTest : public HudTest {
  protected:
    HudPictureTest() {
        testing_support::ResetRendering();
        // The pages are laid out for the canvas of 1080 x 1920.
        engine::Screen::SetResolution(1080, 1920);
    }
    ~HudPictureTest() override {
        testing_support::ResetRendering();
        engine::Screen::Reset();
    }
    void DrawFrame() {
        engine::RenderPipeline::RequestScreen();
        E().Step(1.0f / 60.0f);
    }
    // The colour at the centre of a rectangle on the screen.
    static engine::Color Centre(const engine::Rect& r) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(r.x + r.width / 2),
                                              static_cast<int>(r.y + r.height / 2));
    }
    static bool Near(const engine::Color& got, const engine::Color& want) {
        return std::abs(got.r - want.r) < 0.03f && std::abs(got.g - want.g) < 0.03f &&
               std::abs(got.b - want.b) < 0.03f;
    }
};

TEST_F(HudPictureTest, APlayShotShowsFourHeartsAtTheirImagesAndThreeAfterALoss) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    ShowPlay();
    auto* hud = Hud<Game::UI_Heart>("Hearts");
    ASSERT_NE(hud, nullptr);
    hud->mainGamePlayData = run.get();
    ASSERT_EQ(hud->heartImages.size(), 4u);
    const engine::Color heart = hud->heartImages[0]->color();
    // Where the four images are drawn while they all show.
    ui.StepFrames(1);
    std::vector<engine::Rect> places;
    for (auto& image : hud->heartImages)
        places.push_back(
            engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(image->gameObject())));
    for (int lost = 0; lost <= 1; ++lost) {
        run->heartCount = 4 - lost;
        ui.StepFrames(1);
        DrawFrame();
        testing_support::SaveScreen("play-hearts-" + std::to_string(4 - lost));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "hearts " << 4 - lost << ", image " << i);
            const engine::Color seen = Centre(places[static_cast<size_t>(i)]);
            EXPECT_EQ(Near(seen, heart), i < 4 - lost) << seen;
        }
    }
}

TEST_F(HudPictureTest, TheContinueOverlayDrawsItsTwoButtonsOverThePlayPage) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    ShowPlay();
    ASSERT_TRUE(RunBlock(Screens().ShowOverlayPage("Continue", false)));
    DrawFrame();
    testing_support::SaveScreen("continue");
    for (const char* button : {"AdBtn", "NoBtn"}) {
        SCOPED_TRACE(button);
        auto* object = ui.Find("Continue", "Continue", button);
        ASSERT_NE(object, nullptr);
        // A few pixels in from the lower-left corner, away from the centred caption.
        const auto r = engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(object));
        const engine::Color seen =
            engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 6, static_cast<int>(r.y) + 6);
        EXPECT_TRUE(Near(seen, object->GetComponent<engine::Image>()->color())) << seen;
        EXPECT_EQ(testing_support::UiDriver::InputOn(), true);
        EXPECT_EQ(ViewSystem::UIPlayerInput::WhyNotPressable(*object), "");
    }
}

}  // namespace
}  // namespace game_test
