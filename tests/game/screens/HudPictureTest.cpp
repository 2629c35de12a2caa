#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "game/notes/NoteBehaviourBase.h"
#include "game/screens/UI_Heart.h"
#include "support/RenderFixture.h"
#include "viewsystem/UIPlayerInput.h"

namespace game_test {
namespace {

class HudPictureTest : public HudTest {
  protected:
    testing_support::PageScreen m_screen;
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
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
            // A heart-shaped picture: its image's corners and the notch at its top middle are
            // left clear.
            const engine::Rect& r = places[static_cast<size_t>(i)];
            for (auto [fx, fy] :
                 {std::pair{0.08f, 0.08f}, std::pair{0.92f, 0.08f}, std::pair{0.08f, 0.92f},
                  std::pair{0.92f, 0.92f}, std::pair{0.5f, 0.97f}}) {
                const engine::Color there = engine::ScreenPixels::GetPixel(
                    static_cast<int>(r.x + fx * r.width), static_cast<int>(r.y + fy * r.height));
                EXPECT_FALSE(Near(there, heart)) << "at " << fx << ", " << fy << ": " << there;
            }
        }
    }
}

// The bounding box of the screen pixels inside `area` that `match` picks; empty when none.
template <class Match>
engine::Rect InkIn(const engine::Rect& area, Match match) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            if (!match(engine::ScreenPixels::GetPixel(x, y))) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

TEST_F(HudPictureTest, TheComboCountAndItsRatingAreDrawnWholeAndCentredOnTheComboElement) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    ShowPlay();
    using Rating = Game::NoteBehaviourBase::NoteRating;
    const engine::Color cyan{0, 1, 1, 1};
    run->noteRateColor.assign(3, cyan);
    run->fullComboCount = 50;
    for (int i = 0; i < 7; ++i) run->AddCombo(Rating::Perfect);
    ASSERT_EQ(ui.LabelText("Play", "Play", "Combo/Label"),
              "7\n<color=#00FFFF><size=50%>Perfect</size></color>");
    ui.StepFrames(120);  // the label's pop is over
    DrawFrame();
    testing_support::SaveScreen("play-combo");

    auto* object = Root()->Find("Combo/Label");
    ASSERT_NE(object, nullptr);
    const engine::Rect box = engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(object));
    const engine::Rect element =
        engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(Root()->Find("Combo")));
    const float middle = element.x + element.width / 2;
    const engine::Rect count =
        InkIn(box, [](const engine::Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; });
    const engine::Rect rating =
        InkIn(box, [](const engine::Color& c) { return c.r < 0.4f && c.g > 0.6f && c.b > 0.6f; });
    ASSERT_GT(count.width, 0) << "no count drawn";
    ASSERT_GT(rating.width, 0) << "no rating drawn";
    // Both lines are centred across the element, the count above the rating.
    EXPECT_NEAR(count.x + count.width / 2, middle, 4);
    EXPECT_NEAR(rating.x + rating.width / 2, middle, 6);
    EXPECT_GT(rating.xMax(), middle + 40);
    EXPECT_GT(count.y, rating.yMax());
    // The two lines, 80 apart, take 160 of the element's 200 pixels: in its middle, 20 free above
    // them. The count's cell is 80 high, DejaVu Sans at 80 / 1.164 = 68 pixels with its baseline
    // 16 above the cell's bottom, and a '7' 0.729 em = 50 pixels tall: its top 14 under the cell's.
    EXPECT_NEAR(box.yMax() - count.yMax(), 20 + 14, 2);

    // The rating's cells are 40 pixels high: DejaVu Sans at 40 / 1.164 = 34 pixels, its 'f' 0.76
    // em = 26 pixels tall; the whole word, clear of the cells' top edge.
    auto* label = object->GetComponent<engine::RichTextLabel>();
    ASSERT_NE(label, nullptr);
    const auto placement = engine::UILayout::PlacementOf(*label->rectTransform());
    ASSERT_TRUE(placement.has_value());
    const auto& cells = label->textInfo().characterInfo;
    ASSERT_EQ(cells.size(), 9u);  // "7", the line break, "Perfect"
    const float cellTop = placement->toScreen.Apply({0, cells[2].topRight.y}).y;
    const float cellBottom = placement->toScreen.Apply({0, cells[2].bottomLeft.y}).y;
    ASSERT_NEAR(cellTop - cellBottom, 40, 0.5f);
    EXPECT_NEAR(rating.height, 26, 2.5f);
    EXPECT_LT(rating.yMax(), cellTop - 2) << "the rating's top is cut off";
    EXPECT_GE(rating.y, cellBottom);
}

TEST_F(HudPictureTest, TheScoreStandsLevelWithTheHeartsAtTheLeftOfItsBox) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    ShowPlay();
    ui.StepFrames(1);
    DrawFrame();
    auto rectOf = [&](const char* path) {
        auto* o = Root()->Find(path);
        return o ? engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(o)) : engine::Rect{};
    };
    const engine::Rect scoreBox = rectOf("Score");
    const engine::Rect hearts = rectOf("Hearts");
    ASSERT_GT(scoreBox.width, 0);
    ASSERT_GT(hearts.width, 0);
    const engine::Rect digits = InkIn(
        scoreBox, [](const engine::Color& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; });
    ASSERT_GT(digits.height, 0) << "no score drawn";
    // Digits stand on the baseline with no descender, so their middle is level with the hearts'
    // when the score's line is in the middle of its box, give or take the descender's share.
    EXPECT_NEAR(digits.y + digits.height / 2, hearts.y + hearts.height / 2, 4);
    // Left-aligned: the "0" starts a bearing's width from the box's left edge.
    EXPECT_NEAR(digits.x, scoreBox.x, 8);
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
