#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_MessageBox.h"
#include "support/RenderFixture.h"
#include "utility/singletons/RoutineManager.h"

namespace game_test {
namespace {

using Game::UI_MessageBox;

class MessageBoxPictureTest : public ScreensTest {
  protected:
    testing_support::PageScreen m_screen;
    void DrawFrame() { testing_support::DrawScreenFrame(E()); }
    // The colour a few pixels inside the lower-left corner of the rectangle on the screen (away
    // from the centred caption).
    static engine::Color Inside(const engine::RectTransform& rect) {
        const auto r = engine::UILayout::ScreenRectOf(rect);
        return engine::ScreenPixels::GetPixel(static_cast<int>(r.x) + 6, static_cast<int>(r.y) + 6);
    }
    // The bounds of the near-white pixels (a caption's ink) inside the rectangle on the screen;
    // empty when there are none.
    static engine::Rect WhiteInk(const engine::RectTransform& rect) {
        const auto r = engine::UILayout::ScreenRectOf(rect);
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const engine::Color c = engine::ScreenPixels::GetPixel(x, y);
                if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) return {};
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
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
    // Each caption is drawn inside its button and centred on it: the white ink's middle is the
    // button's middle, within a few pixels (glyph bearings, whole-pixel placement).
    for (const auto& button : box->liveButtons()) {
        auto* rect = engine::RectTransform::Of(button->gameObject());
        auto* caption = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
        SCOPED_TRACE(caption->text());
        EXPECT_EQ(caption->m_HorizontalAlignment, engine::HorizontalAlignmentOptions::Center);
        EXPECT_EQ(caption->m_VerticalAlignment, engine::VerticalAlignmentOptions::Middle);
        const auto r = engine::UILayout::ScreenRectOf(*rect);
        const engine::Rect ink = WhiteInk(*rect);
        ASSERT_GT(ink.width, r.width * 0.2f) << "no caption drawn on the button";
        EXPECT_GT(ink.height, 15.0f);
        EXPECT_GT(ink.x, r.x + 20);
        EXPECT_LT(ink.xMax(), r.xMax() - 20);
        EXPECT_NEAR(ink.x + ink.width * 0.5f, r.x + r.width * 0.5f, 4.0f);
        EXPECT_NEAR(ink.y + ink.height * 0.5f, r.y + r.height * 0.5f, 8.0f);
    }
    // The panel shows its own flat colour beside the buttons.
    auto* panel = engine::RectTransform::Of(box->gameObject()->Find("Panel"));
    ExpectNear(Inside(*panel),
               box->gameObject()->Find("Panel")->GetComponent<engine::Image>()->color());
}

// The box's shade lies over the whole screen, its corners and edges included, not only around
// the panel: each probe is darker than the page showed it before the box came up.
TEST_F(MessageBoxPictureTest, TheBoxsShadeDarkensTheWholeScreenBehindIt) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Boot();
    Controller()->ChangePage("SongList_Full");
    Settle();
    const engine::Vector2 probes[] = {{3, 3}, {1076, 3}, {3, 1916}, {1076, 1916}, {30, 960}};
    DrawFrame();
    std::vector<engine::Color> before;
    for (const auto& p : probes)
        before.push_back(
            engine::ScreenPixels::GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    bool escape = true;
    E().AddInputDriver([&] {
        if (escape) engine::Input::KeyDown(engine::KeyCode::Escape);
        escape = false;
    });
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    auto* box = Controller()->GetInjectionInstance<UI_MessageBox>();
    EXPECT_EQ(engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(box->gameObject())),
              (engine::Rect{0, 0, 1080, 1920}));
    DrawFrame();
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const auto after = engine::ScreenPixels::GetPixel(static_cast<int>(probes[i].x),
                                                          static_cast<int>(probes[i].y));
        // A black shade at 0.6: what was there keeps 0.4 of its light.
        const float lit = before[i].r + before[i].g + before[i].b;
        ASSERT_GT(lit, 0.1f) << "nothing drawn there before the box";
        EXPECT_NEAR(after.r + after.g + after.b, lit * 0.4f, 0.03f);
    }
}

// The first-death picture: four hearts in a row on a clear ground, the last one lost (grey).
// Probed at the hearts' middles as the picture lays them out (72 pixels wide, 78 apart, from 8
// across and 80 down in 320 x 240), mapped onto the image's rectangle on the screen.
TEST_F(MessageBoxPictureTest, TheFirstDeathBoxShowsItsPictureOfHearts) {
    if (!engine::GraphicsDevice::available()) GTEST_SKIP() << "this machine has no OpenGL";
    Boot();
    Game::MainGamePlayData data;
    QuillbeamGames::RoutineManager::Instance()->StartCoroutine(
        Screens().ShowFirstDeathBox(data.tut_die_img));
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    DrawFrame();
    testing_support::SaveScreen("first-death");
    auto* box = Controller()->GetInjectionInstance<UI_MessageBox>();
    const auto r =
        engine::UILayout::ScreenRectOf(*engine::RectTransform::Of(box->image()->gameObject()));
    auto at = [&](float px, float py) {
        return engine::ScreenPixels::GetPixel(static_cast<int>(r.x + px / 320.0f * r.width),
                                              static_cast<int>(r.yMax() - py / 240.0f * r.height));
    };
    const engine::Color pink{0.96f, 0.30f, 0.45f, 1}, grey{0.45f, 0.45f, 0.52f, 1};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(at(8 + k * 78 + 36, 80 + 36), pink);
    }
    // The lost heart, beside its crack.
    ExpectNear(at(8 + 3 * 78 + 20, 80 + 36), grey);
    // Between the hearts the panel shows through the clear ground.
    const auto panel = box->gameObject()->Find("Panel")->GetComponent<engine::Image>()->color();
    ExpectNear(at(8 + 72 + 3, 80 + 36), panel);
    ExpectNear(at(160, 220), panel);
}

}  // namespace
}  // namespace game_test
