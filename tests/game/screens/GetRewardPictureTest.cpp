/*
 * Draws the reward overlay and reads pixels back from the screen to check what the player sees.
 * Each test shows prizes, waits until the overlay wants a tap, draws a frame by hand and only then
 * samples colours, since stepping the scene and drawing it are separate calls here. Flat-coloured
 * covers make the expected pixels known in advance.
 */
#include <gtest/gtest.h>

#include "GetRewardFixture.h"
#include "ScreenInk.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "support/RenderFixture.h"

namespace game_test {
namespace {

using Game::SongPackType;
using Game::UI_GetReward;

// The reward overlay drawn at the canvas's own 1080 x 1920.
class GetRewardPictureTest : public GetRewardTest {
  protected:
    // Rendering is reset before the scene is built and again after teardown, so no state passes
    // between this test and its neighbours.
    GetRewardPictureTest() { testing_support::ResetRendering(); }
    ~GetRewardPictureTest() override { testing_support::ResetRendering(); }
    void SetUp() override {
        // The skip returns before the base SetUp, so no scene is built and the test body does not
        // run.
        if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
        GetRewardTest::SetUp();
    }
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    // The casts drop the fraction: 540.7 reads pixel 540.
    static engine::Color Pixel(float x, float y) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(x), static_cast<int>(y));
    }
    static engine::Color CentreOf(const engine::Component& c) {
        const engine::Rect r = ScreenRect(*c.gameObject());
        return Pixel(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    }
    // 0.02 is about 5 steps of an 8-bit channel. Alpha is not compared.
    static void ExpectNear(const engine::Color& got, const engine::Color& want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

TEST_F(GetRewardPictureTest, ThePackCoverAndThenTheSongsCoverAreDrawnWhereTheOverlayPutsThem) {
    const engine::Color packColour{0.9f, 0.2f, 0.2f, 1}, songColour{0.2f, 0.4f, 0.95f, 1};
    Prize pack = MakePrize(Type::Pack, SongPackType::A, "Chill");
    // MakePrize gives every prize the same red, so the song needs a colour of its own; otherwise
    // the pack's cover left on screen would pass for the song's.
    pack.iconTexture = Flat(packColour);
    Prize song = MakePrize(Type::Song, SongPackType::C, "Slow Tide");
    song.iconTexture = Flat(songColour);
    UI_GetReward::Show({pack, song}, nullptr);
    ASSERT_TRUE(WaitForTap());
    DrawFrame();
    testing_support::SaveScreen("reward-pack");
    // The cover fills its 480-unit square, centred 180 units above the screen's middle.
    const engine::Rect cover = ScreenRect(*overlay->packCover->gameObject());
    EXPECT_NEAR(cover.x + cover.width * 0.5f, 540.0f, 0.5f);
    EXPECT_NEAR(cover.y + cover.height * 0.5f, 960.0f + 180.0f, 0.5f);
    EXPECT_NEAR(cover.width, 480.0f, 0.5f);
    ExpectNear(CentreOf(*overlay->packCover.Get()), packColour);
    // A point 8 pixels in from the corner shows that the picture fills its square and not just the
    // centre.
    ExpectNear(Pixel(cover.x + 8, cover.y + 8), packColour);

    ASSERT_TRUE(TapToContinue());
    // Indices count from 0, so 1 is the song. Waiting for it first keeps the next WaitForTap from
    // being met by the pack's own wait.
    ASSERT_TRUE(StepUntil([this] { return overlay->shownPrize() == 1; }));
    ASSERT_TRUE(WaitForTap());
    DrawFrame();
    testing_support::SaveScreen("reward-song");
    ExpectNear(CentreOf(*overlay->textureImage.Get()), songColour);
    // Beside the 420-unit cover the tape of its difficulty shows (tape C is red).
    const engine::Rect art = ScreenRect(*overlay->textureImage->gameObject());
    const engine::Color tape = Pixel(art.x - 40, art.y + art.height * 0.5f + 120);
    EXPECT_GT(tape.r, 0.8f);
    EXPECT_LT(tape.g, 0.5f);
}

TEST_F(GetRewardPictureTest, DuringTheFlightTheBarIsDrawnAboveTheOverlaysShade) {
    // This frame is drawn before the overlay is shown, to keep the unshaded colours for
    // comparison.
    DrawFrame();
    const engine::Vector2 onBar{100, 20}, offBar{100, 400};
    const engine::Color barBefore = Pixel(onBar.x, onBar.y);
    const engine::Color pageBefore = Pixel(offBar.x, offBar.y);
    UI_GetReward::Show({MakePrize(Type::Song, SongPackType::A, "Slow Tide")}, nullptr);
    ASSERT_TRUE(WaitForTap());
    DrawFrame();
    // Under the shade, the bar is darkened like the rest of the page.
    EXPECT_LT(Pixel(onBar.x, onBar.y).r + Pixel(onBar.x, onBar.y).g + Pixel(onBar.x, onBar.y).b,
              (barBefore.r + barBefore.g + barBefore.b) * 0.5f + 0.01f);
    ASSERT_TRUE(TapToContinue());
    ASSERT_TRUE(StepUntil([this] { return Live("NavigationBar"); }));
    ui.StepFrames(3);
    DrawFrame();
    testing_support::SaveScreen("reward-flight");
    // The bar is back at its full colour while the page above it stays below half its brightness,
    // so the bar alone has risen over the shade.
    ExpectNear(Pixel(onBar.x, onBar.y), barBefore);
    const engine::Color shaded = Pixel(offBar.x, offBar.y);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, (pageBefore.r + pageBefore.g + pageBefore.b) * 0.5f);
}

}  // namespace
}  // namespace game_test
