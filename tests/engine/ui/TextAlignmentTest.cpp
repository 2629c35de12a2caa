#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichTextLabel.h"

namespace {

using namespace engine;
using ui_screen_test::AllVertices;
using ui_screen_test::Bounds;
using ui_screen_test::UIScreenTest;
using H = HorizontalAlignmentOptions;
using V = VerticalAlignmentOptions;

class TextAlignmentTest : public UIScreenTest {
  protected:
    TextAlignmentTest() { Font::ResetDefault(); }
    ~TextAlignmentTest() override { Font::ResetDefault(); }
};

// Rich text lays out on a grid (cells 0.6 x the size wide, lines the size high), so every place
// below is worked out by hand: a 300 x 100 label at size 10, lines "ab" (12 wide) and "abcd"
// (24 wide), a block 20 high.
TEST_F(TextAlignmentTest, RichTextLinesTakeTheirShareOfTheFreeWidthAndTheBlockOfTheFreeHeight) {
    auto* label =
        MakePixelRect("Label", MakeCanvas("Canvas"), 0, 0, 300, 100)->AddComponent<RichTextLabel>();
    label->m_fontSize = 10;
    label->SetText("ab\nabcd");
    struct Case {
        H h;
        V v;
        float firstX, secondX;  // left edge of each line's first cell
        float firstY, secondY;  // bottom of each line
    };
    for (const Case& c : {
             Case{H::Left, V::Top, 0, 0, 90, 80},
             // (300 - 12) / 2 = 144, (300 - 24) / 2 = 138; the block 40 below the top.
             Case{H::Center, V::Middle, 144, 138, 50, 40},
             Case{H::Right, V::Bottom, 288, 276, 10, 0},
             Case{H::Right, V::Top, 288, 276, 90, 80},
         }) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        label->m_HorizontalAlignment = c.h;
        label->m_VerticalAlignment = c.v;
        const TextInfo& info = label->textInfo();
        ASSERT_EQ(info.characterCount, 7);  // a, b, the break, a, b, c, d
        EXPECT_FLOAT_EQ(info.characterInfo[0].bottomLeft.x, c.firstX);
        EXPECT_FLOAT_EQ(info.characterInfo[1].bottomLeft.x, c.firstX + 6);
        EXPECT_FLOAT_EQ(info.characterInfo[3].bottomLeft.x, c.secondX);
        EXPECT_FLOAT_EQ(info.characterInfo[6].topRight.x, c.secondX + 24);
        EXPECT_FLOAT_EQ(info.characterInfo[0].bottomLeft.y, c.firstY);
        EXPECT_FLOAT_EQ(info.characterInfo[3].bottomLeft.y, c.secondY);
        // The cells' vertices move with them (what the drawing and the mesh effects see).
        const auto& vertices = info.meshInfo[0].vertices;
        EXPECT_FLOAT_EQ(vertices[static_cast<size_t>(info.characterInfo[3].vertexIndex)].x,
                        c.secondX);
        // The measured size does not depend on the alignment.
        EXPECT_FLOAT_EQ(info.preferredWidth, 24);
        EXPECT_FLOAT_EQ(info.preferredHeight, 20);
    }
}

TEST_F(TextAlignmentTest, InlineSpritesAndUnderlinesMoveWithTheirLine) {
    auto* label =
        MakePixelRect("Label", MakeCanvas("Canvas"), 0, 0, 100, 40)->AddComponent<RichTextLabel>();
    label->m_fontSize = 10;
    label->m_HorizontalAlignment = H::Center;
    label->m_VerticalAlignment = V::Middle;
    // "x", a sprite of 10 and "y": 22 wide, centred at (100 - 22) / 2 = 39; one line of 10 in a
    // height of 40: its bottom at 40 - 15 - 10 = 15.
    label->SetText("<u>x</u><sprite name=coin>y");
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.spriteInfo.size(), 1u);
    EXPECT_FLOAT_EQ(info.characterInfo[0].bottomLeft.x, 39);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.x, 45);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].topRight.x, 55);
    EXPECT_FLOAT_EQ(info.spriteInfo[0].bottomLeft.y, 15);
    EXPECT_FLOAT_EQ(info.characterInfo[1].bottomLeft.x, 55);
    // The underline runs under the moved "x": from 39 to 45, 1 above the line's bottom.
    const auto& vertices = info.meshInfo[0].vertices;
    const size_t underline = static_cast<size_t>(info.characterInfo[0].underlineVertexIndex);
    ASSERT_GT(underline, 0u);
    EXPECT_FLOAT_EQ(vertices[underline].x, 39);
    EXPECT_FLOAT_EQ(vertices[underline + 8 + 1].x, 45);
    EXPECT_FLOAT_EQ(vertices[underline + 3].y, 16);
}

// The inked extent of what a label draws on the screen.
Rect Ink() {
    return Bounds(AllVertices(CanvasDrawer::Collect()));
}

TEST_F(TextAlignmentTest, PlainTextCentresAndRightAlignsEachLineInItsRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    auto* label = MakePixelRect("Label", canvas, 100, 1000, 400, 200)->AddComponent<Text>();
    label->m_fontSize = 40;
    label->SetText("Hello");
    const Rect left = Ink();
    label->m_HorizontalAlignment = H::Center;
    const Rect centre = Ink();
    label->m_HorizontalAlignment = H::Right;
    const Rect right = Ink();
    // Left starts at the left edge (within a glyph's side bearing), right ends at the right edge.
    EXPECT_NEAR(left.x, 100, 6);
    EXPECT_NEAR(right.xMax(), 500, 6);
    // The ink keeps its width and centre alignment moves it half as far as right alignment;
    // the free space is shared out in whole pixels.
    EXPECT_FLOAT_EQ(centre.width, left.width);
    EXPECT_FLOAT_EQ(right.width, left.width);
    EXPECT_GT(right.x - left.x, 200);
    EXPECT_NEAR(centre.x - left.x, (right.x - left.x) / 2, 1.0f);
    // Centred: as much room on either side, within the glyphs' bearings.
    EXPECT_NEAR(centre.x - 100, 500 - centre.xMax(), 6);
    // Nothing moved up or down.
    EXPECT_FLOAT_EQ(centre.y, left.y);
    EXPECT_FLOAT_EQ(right.yMax(), left.yMax());

    // Two lines: each on its own, so the short one's right edge meets the long one's.
    label->SetText("i\nWWWW");
    label->m_HorizontalAlignment = H::Left;
    const auto linesLeft = CanvasDrawer::Collect();
    label->m_HorizontalAlignment = H::Right;
    auto batches = CanvasDrawer::Collect();
    const auto vertices = AllVertices(batches);
    ASSERT_EQ(vertices.size(), 20u);  // five glyph quads, "i" first
    const Rect i = Bounds({vertices.begin(), vertices.begin() + 4});
    const Rect w = Bounds({vertices.begin() + 4, vertices.end()});
    EXPECT_NEAR(i.xMax(), 500, 6);
    EXPECT_NEAR(w.xMax(), 500, 6);
    EXPECT_GT(i.x, Bounds(AllVertices(linesLeft)).x + 300);
}

TEST_F(TextAlignmentTest, PlainTextBlocksSitAtTheTopTheMiddleOrTheBottom) {
    auto* canvas = MakeCanvas("Canvas");
    auto* label = MakePixelRect("Label", canvas, 100, 1000, 400, 300)->AddComponent<Text>();
    label->m_fontSize = 40;
    label->SetText("Ag\nAg");
    const Rect top = Ink();
    label->m_VerticalAlignment = V::Middle;
    const Rect middle = Ink();
    label->m_VerticalAlignment = V::Bottom;
    const Rect bottom = Ink();
    EXPECT_NEAR(top.yMax(), 1300, 10);  // the ascender touches the top
    EXPECT_NEAR(bottom.y, 1000, 10);    // the descender of "g" reaches the bottom
    EXPECT_GE(bottom.y, 1000);          // and stays inside
    EXPECT_FLOAT_EQ(middle.height, top.height);
    EXPECT_GT(top.y - bottom.y, 150);
    EXPECT_NEAR(top.y - middle.y, (top.y - bottom.y) / 2, 1.0f);
    EXPECT_NEAR(middle.y - 1000, 1300 - middle.yMax(), 10);
    EXPECT_FLOAT_EQ(middle.x, top.x);
}

}  // namespace
