/*
 * Checks that a UI made for 1080 x 1920 keeps its layout and its touch targets when the screen has
 * another size. A message box is opened through the real controller, then its rectangles are read
 * back in screen pixels and compared with values scaled by hand. One test changes the resolution
 * while the box is open, the other boots on a small screen and presses buttons at their drawn
 * places. The resolution is static state shared with other tests, so the fixture sets it before
 * booting and resets it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewElement.h"

namespace game_test {
namespace {

using Game::UI_MessageBox;

// The shipped pages are made for a 1080 x 1920 screen; on other screens the root canvas scales
// them so that the whole reference area fits.
class CanvasScalingTest : public ScreensTest {
  protected:
    CanvasScalingTest() { engine::Screen::SetResolution(1080, 1920); }
    ~CanvasScalingTest() override { engine::Screen::Reset(); }

    // A fatal assertion in here leaves just this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The callbacks add to the fixture's counters, which
    // run on when a test opens the box twice.
    void ShowQuestion() {
        UI_MessageBox::Show("Info", "Sure?",
                            {UI_MessageBox::BtnWrapper{"Confirm", [this] { ++confirms; }},
                             UI_MessageBox::BtnWrapper{"Cancel", [this] { ++cancels; }}});
        Settle();
        ASSERT_TRUE(Live("MessageBox"));
    }
    // Buttons are indexed in the order given to Show: 0 is Confirm, 1 is Cancel. The result is
    // null when there is no box or it has too few live buttons.
    engine::GameObject* Button(size_t i) {
        auto* box = Controller()->GetInjectionInstance<UI_MessageBox>();
        return box && box->liveButtons().size() > i ? box->liveButtons()[i]->gameObject() : nullptr;
    }
    static engine::Vector2 Centre(const engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    int confirms = 0, cancels = 0;
};

TEST_F(CanvasScalingTest, TheMessageBoxFitsEveryScreenScaledAboutItsCentre) {
    Boot();
    ASSERT_NO_FATAL_FAILURE(ShowQuestion());
    // Measured at the reference size before the first change of resolution, as every case below is
    // scaled from it.
    const auto panel = ui.ScreenRect("MessageBox", "MessageBox", "Panel");
    ASSERT_TRUE(panel);
    struct Case {
        int width, height;
        float scale;  // worked out by hand: the reference width or height that fits
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1536 x 2048 these are about
    // 1.422 and 1.067, so the height decides; for 1080 x 2340 they are 1 and about 1.219, so the
    // width does.
    for (const Case c : {Case{720, 1280, 2.0f / 3.0f}, Case{1080, 2340, 1.0f},
                         Case{1440, 2560, 4.0f / 3.0f}, Case{1536, 2048, 2048.0f / 1920.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        // The open box has to follow the new resolution within one frame, without being shown
        // again.
        ui.StepFrames(1);
        // The overlay's page root, which holds the box, covers the whole screen.
        auto* element = ui.FindElement("MessageBox", "MessageBox");
        ASSERT_TRUE(element && element->gameObject()->parent());
        const auto shade =
            ViewSystem::UIPlayerInput::ScreenRectOf(*element->gameObject()->parent());
        ASSERT_TRUE(shade);
        EXPECT_NEAR(shade->x, 0, 1e-2f);
        EXPECT_NEAR(shade->y, 0, 1e-2f);
        EXPECT_NEAR(shade->width, c.width, 1e-2f);
        EXPECT_NEAR(shade->height, c.height, 1e-2f);
        // Its panel keeps its proportions, scaled, at the same place from the screen's centre.
        const auto p = ui.ScreenRect("MessageBox", "MessageBox", "Panel");
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->width, panel->width * c.scale, 1e-2f);
        EXPECT_NEAR(p->height, panel->height * c.scale, 1e-2f);
        // (540, 960) is the middle of the reference screen. Scaling the offset from there, not the
        // position itself, allows for the spare space a screen of other proportions has on two
        // sides.
        const engine::Vector2 fromCentre = Centre(*panel) - engine::Vector2(540, 960);
        EXPECT_NEAR(Centre(*p).x, c.width / 2.0f + fromCentre.x * c.scale, 1e-2f);
        EXPECT_NEAR(Centre(*p).y, c.height / 2.0f + fromCentre.y * c.scale, 1e-2f);
        EXPECT_GE(p->x, 0.0f);
        EXPECT_GE(p->y, 0.0f);
        EXPECT_LE(p->x + p->width, c.width + 1e-2f);
        EXPECT_LE(p->y + p->height, c.height + 1e-2f);
        // The root canvas's scale is the one it was drawn with.
        EXPECT_NEAR(Controller()->GetCanvas()->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(Controller()->GetCanvas()->transform()->localScale().x, c.scale, 1e-5f);
    }
}

TEST_F(CanvasScalingTest, ATapWhereAButtonIsDrawnOnAScaledScreenPressesThatButton) {
    engine::Screen::SetResolution(720, 1280);
    Boot();
    ASSERT_NO_FATAL_FAILURE(ShowQuestion());
    auto* confirm = Button(0);
    auto* cancel = Button(1);
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(cancel, nullptr);
    const auto confirmAt = ViewSystem::UIPlayerInput::ScreenRectOf(*confirm);
    const auto cancelAt = ViewSystem::UIPlayerInput::ScreenRectOf(*cancel);
    ASSERT_TRUE(confirmAt && cancelAt);
    // Both lie on the smaller screen.
    for (const auto& r : {*confirmAt, *cancelAt}) {
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 720.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.y + r.height, 1280.0f);
    }
    // The press goes to a screen position, not to an object, so it reaches Cancel only if hit
    // testing uses the same scale as drawing.
    ui.PressAt(Centre(*cancelAt));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    Settle();
    ASSERT_NO_FATAL_FAILURE(ShowQuestion());
    // The button is looked up again after the second show rather than taken from the pointer of
    // the first. Cancel's count stays at 1 from the earlier press.
    ASSERT_NE(Button(0), nullptr);
    EXPECT_TRUE(ui.TapLiftingHeldFingers(*Button(0)));
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace game_test
