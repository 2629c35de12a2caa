// Inline sprites of rich-text labels: drawn from the label's sprite set over the square the
// layout measured for them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GLBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextSpriteSet.h"
#include "engine/ui/UITypes.h"
#include "support/LogCapture.h"
#include "support/RenderFixture.h"

namespace {

using namespace engine;

bool Near(const Color& a, const Color& b, float eps = 3.0f / 255.0f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

class TextSpritePixelsTest : public testing_support::RenderTest {
  protected:
    TextSpritePixelsTest() {
        ResetUIState();
        Font::ResetDefault();
        Screen::SetResolution(240, 160);
        E().CreateScene("Pixels");
        // An atlas of three 4 x 4 cells side by side: red, blue, green; the set names the blue
        // one "coin" and puts it first, the red one second.
        auto atlas = std::make_shared<Texture2D>(12, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 12; ++x)
                atlas->SetPixel(x, y, x < 4 ? kRed : x < 8 ? kBlue : kGreen);
        }
        atlas->Apply();
        Resources::Register(std::string(TextSpriteSet::kResourcePrefix) + "Test",
                            std::make_shared<TextSpriteSet>(
                                atlas, std::vector<TextSpriteSet::Entry>{{"coin", {4, 0, 4, 4}},
                                                                         {"red", {0, 0, 4, 4}},
                                                                         {"green", {8, 0, 4, 4}}}));
        auto* canvas = RectTransform::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        auto* go = RectTransform::CreateUIObject("Label", canvas);
        auto* r = RectTransform::Of(go);
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetPivot({0, 0});
        r->SetSizeDelta({200, 40});
        r->SetAnchoredPosition({20, 60});
        label = go->AddComponent<RichTextLabel>();
        label->m_fontSize = 20;  // cells 12 wide, sprites 20 on a side
        label->m_SpriteAsset = "Test";
    }
    ~TextSpritePixelsTest() override {
        eng.reset();
        ResetUIState();
        Font::ResetDefault();
    }
    static void Draw() {
        GLBackend::ClearScreen();
        GLBackend::DrawUI(CanvasDrawer::Collect());
        GLBackend::FinishScreen();
    }
    // The screen pixel at the middle of a sprite's measured square (the label's local space is
    // its rectangle from (0, 0), placed at (20, 60) of the screen).
    static Color MiddleOf(const TextSpriteInfo& s) {
        return ScreenPixels::GetPixel(static_cast<int>(20 + (s.bottomLeft.x + s.topRight.x) / 2),
                                      static_cast<int>(60 + (s.bottomLeft.y + s.topRight.y) / 2));
    }
    RichTextLabel* label = nullptr;
};

TEST_F(TextSpritePixelsTest, NamedAndIndexedSpritesDrawTheirPictureAtTheMeasuredPlace) {
    // "a" (12), the coin by name (20), the second sprite by index (20), "b": 64 wide.
    label->SetText("a<sprite name=coin><sprite=1>b");
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.spriteInfo.size(), 2u);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.x, 12);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].topRight.x, 32);
    EXPECT_FLOAT_EQ(info.spriteInfo[1].bottomLeft.x, 32);
    EXPECT_FLOAT_EQ(info.spriteInfo[1].bottomLeft.y, 20);  // the first line's bottom
    EXPECT_FLOAT_EQ(info.preferredWidth, 64);
    Draw();
    EXPECT_TRUE(Near(MiddleOf(info.spriteInfo[0]), kBlue));
    EXPECT_TRUE(Near(MiddleOf(info.spriteInfo[1]), kRed));
    // Just below the two squares (local y 20 to 40) lies the empty rest of the label.
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 22, 60 + 18), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 42, 60 + 18), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 42, 60 + 21), kRed));
}

TEST_F(TextSpritePixelsTest, ACentredLabelDrawsItsSpriteWhereTheAlignmentMovedIt) {
    label->m_HorizontalAlignment = HorizontalAlignmentOptions::Center;
    label->m_VerticalAlignment = VerticalAlignmentOptions::Middle;
    label->SetText("<sprite=2>");
    // One square of 20 in 200 x 40: from (90, 10) to (110, 30).
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.spriteInfo.size(), 1u);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.x, 90);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.y, 10);
    Draw();
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 100, 60 + 20), kGreen));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 88, 60 + 20), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 112, 60 + 20), {0, 0, 0, 1}));
}

TEST_F(TextSpritePixelsTest, AnUnknownSpriteOrSetDrawsNothingAndAMissingSetIsSaidOnce) {
    testing_support::LogCapture log;
    label->SetText("<sprite=7><sprite name=none>");
    Draw();
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 10, 60 + 30), {0, 0, 0, 1}));
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 30, 60 + 30), {0, 0, 0, 1}));
    label->m_SpriteAsset = "NoSuchSet";
    label->SetText("<sprite=0>");
    Draw();
    Draw();
    EXPECT_TRUE(Near(ScreenPixels::GetPixel(20 + 10, 60 + 30), {0, 0, 0, 1}));
    int said = 0;
    for (const auto& m : log.sink->Messages(LogLevel::Warning))
        said += m.find("\"NoSuchSet\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
