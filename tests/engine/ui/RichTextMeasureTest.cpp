#include <gtest/gtest.h>

#include <string>

#include "UIScreenFixture.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RichTextLabel.h"

using namespace engine;
using ui_screen_test::UIScreenTest;

namespace {

class RichTextMeasureTest : public UIScreenTest {
  protected:
    RichTextMeasureTest() {
        label = MakePixelRect("Label", MakeCanvas("Canvas"), 0, 0, 300, 100)
                    ->AddComponent<RichTextLabel>();
        label->m_fontSize = 10;  // cells 6 wide, lines 10 high
    }
    RichTextLabel* label;
};

TEST_F(RichTextMeasureTest, ThePreferredSizeHonoursTheSpacingTags) {
    struct Case {
        const char* text;
        float width, height;
    };
    for (const Case& c : {
             Case{"", 0, 0},
             Case{"abc", 18, 10},
             Case{"<space=45>ab", 57, 10},
             Case{"ab<space=4.5>", 16.5f, 10},
             Case{"<space=2em>a", 26, 10},
             Case{"<size=20>ab</size>c", 30, 10},
             Case{"<size=50%>ab</size>", 6, 10},
             Case{"<size=+5>a</size>", 9, 10},
             Case{"<cspace=2>ab</cspace>c", 22, 10},
             Case{"<sprite=0>x", 16, 10},
             Case{"<sprite name=\"coin\"><sprite index=3>", 20, 10},
             Case{"<b>a</b><i>b</i>", 12, 10},
             Case{"ab<br>abcd\nx", 24, 30},
             Case{"<voffset=5>a</voffset>", 6, 10},
             Case{"<color=#FF0000>ab</color><u>c</u>", 18, 10},
             // Not a finite number: the tag is shown as text, 9 and 11 characters.
             Case{"<space=x>", 54, 10},
             Case{"<space=inf>", 66, 10},
         }) {
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*label), c.width) << c.text;
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*label), c.height) << c.text;
    }
}

TEST_F(RichTextMeasureTest, SizedRaisedAndSpriteCellsArePlacedOnTheLine) {
    label->SetText("a<size=20><voffset=5>b</voffset></size><sprite=2>");
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.characterCount, 2);
    // The label's top-left is (0, 100) of the canvas; its local rectangle is 300 x 100 with its
    // lower-left corner at its pivot (0, 0), so the first line's bottom is at 90.
    const auto& b = info.characterInfo[1];
    EXPECT_FLOAT_EQ(b.bottomLeft.x, 6);
    EXPECT_FLOAT_EQ(b.topRight.x, 18);
    EXPECT_FLOAT_EQ(b.bottomLeft.y, 95);
    EXPECT_FLOAT_EQ(b.topRight.y, 115);
    ASSERT_EQ(info.spriteInfo.size(), 1u);
    EXPECT_EQ(info.spriteInfo[0].index, 2);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.x, 18);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].topRight.x, 28);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.y, 90);
}

TEST_F(UIScreenTest, APlainLabelMeasuresItsWidestLine) {
    auto* go = MakePixelRect("Label", MakeCanvas("Canvas"), 0, 0, 300, 100);
    auto* text = go->AddComponent<Text>();
    text->m_fontSize = 20;
    text->SetText("");
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*text), 0);
    text->SetText("ii");
    const float narrow = LayoutUtility::GetPreferredWidth(*text);
    text->SetText("ii\nWWWW\nii");
    const float wide = LayoutUtility::GetPreferredWidth(*text);
    EXPECT_GT(narrow, 0);
    // Four W are wider than two i, and the other lines do not add to the widest one.
    EXPECT_GT(wide, 2 * narrow);
    text->SetText("WWWW");
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*text), wide);
}

}  // namespace
