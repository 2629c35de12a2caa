/*
 * Checks what plain and rich text labels put on the screen, by comparing the collected canvas
 * batches with the layout and with the glyph atlas. Usually a test builds a canvas with labels,
 * collects the batches and cuts them into four-vertex quads, one per glyph. The quads' screen
 * rectangles are held against the label's rectangle or its character cells, their texture
 * rectangles against the uploaded texels. The batches have to outlive the quads made from them.
 * The default font is shared state, so it is reset around every test and again where its lookup is
 * redirected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UILayout.h"
#include "support/ScopedEnvironment.h"

namespace {

using namespace engine;
using ui_screen_test::AllVertices;
using ui_screen_test::Bounds;
using ui_screen_test::UIScreenTest;

// A quad does not say which character it shows, so the tests tell glyphs apart by drawing order or
// by position. The helpers build on each other: Quads takes a kept Collect result, and MaxCoverage
// takes one of its textured quads.
class TextDrawingTest : public UIScreenTest {
  protected:
    // Resetting before and after keeps a font found, or not found, in one test from reaching the
    // next. The destructor runs after the test body's locals are gone, so a redirected environment
    // set up there no longer applies.
    TextDrawingTest() { Font::ResetDefault(); }
    ~TextDrawingTest() override { Font::ResetDefault(); }

    // x and y are the lower-left corner on the canvas. The size is set after the text, which is
    // fine because nothing is drawn until the test collects.
    Text* MakeLabel(GameObject* parent, float x, float y, float w, float h, const char* text,
                    int fontSize) {
        auto* label = MakePixelRect("Label", parent, x, y, w, h)->AddComponent<Text>();
        label->SetText(text);
        label->m_fontSize = fontSize;
        return label;
    }

    struct Quad {
        Rect screen;
        Rect uv;
        Color color;
        // Points into the vector given to Quads and owns nothing; it dangles once that vector is
        // destroyed or reallocated. Its texture is null for untextured drawing such as an
        // underline.
        const UIBatch* batch;
    };
    // Relies on the drawer writing four consecutive vertices per quad. Pass a named vector, not a
    // temporary, because the quads keep pointers to its batches.
    static std::vector<Quad> Quads(const std::vector<UIBatch>& batches) {
        std::vector<Quad> out;
        for (const auto& b : batches) {
            // Writing i + 3 < size rather than i < size - 3 keeps the unsigned arithmetic from
            // wrapping on an empty batch.
            for (size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
                std::vector<UIBatchVertex> q(b.vertices.begin() + static_cast<long>(i),
                                             b.vertices.begin() + static_cast<long>(i) + 4);
                // Minimums start at 1 and maximums at 0, the opposite ends of the texture range,
                // so the first vertex replaces them whatever corner it is.
                float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
                for (const auto& v : q) {
                    u0 = std::min(u0, v.uv.x);
                    u1 = std::max(u1, v.uv.x);
                    v0 = std::min(v0, v.uv.y);
                    v1 = std::max(v1, v.uv.y);
                }
                // The first vertex's colour stands for the whole quad; the other three are not
                // compared with it.
                out.push_back({Bounds(q), {u0, v0, u1 - u0, v1 - v0}, q[0].color, &b});
            }
        }
        return out;
    }
    // The highest coverage among the uploaded texels a quad samples.
    static float MaxCoverage(const Quad& q) {
        // The texture is dereferenced unchecked, so untextured quads must be filtered out before
        // this call.
        const Texture2D& t = *q.batch->texture;
        float best = 0;
        const int x0 = static_cast<int>(q.uv.x * t.width()),
                  x1 = static_cast<int>(q.uv.xMax() * t.width());
        const int y0 = static_cast<int>(q.uv.y * t.height()),
                  y1 = static_cast<int>(q.uv.yMax() * t.height());
        // The upper bounds are exclusive: a quad spanning texels 10 to 18 reads columns 10 to 17.
        // A rectangle without area reads nothing and gives 0, which fails the callers' check.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) best = std::max(best, t.GetUploadedPixel(x, y).a);
        return best;
    }
};

TEST_F(TextDrawingTest, PlainTextWrapsInsideItsRectangleWithInkInTheGlyphAtlas) {
    auto* canvas = MakeCanvas("Canvas");
    auto* label = MakeLabel(canvas, 100, 1000, 300, 200,
                            "Hello world, this sentence wraps inside the label\nand goes on", 24);
    label->SetColor({1, 0.2f, 0, 1});  // 8-bit exact
    auto batches = CanvasDrawer::Collect();
    ASSERT_FALSE(batches.empty());
    for (const auto& b : batches) {
        ASSERT_NE(b.texture, nullptr);
        // The clip is optional, and an empty one compares unequal to any rectangle, so this also
        // proves that a clip is set.
        EXPECT_EQ(b.clip, (UIClipRect{100, 1000, 300, 200}));
    }
    auto quads = Quads(batches);
    // "Helloworld,thissentencewrapsinsidethelabelandgoeson": 51 inked characters.
    EXPECT_EQ(quads.size(), 51u);
    const Rect all = Bounds(AllVertices(batches));
    EXPECT_GE(all.x, 100);
    EXPECT_LE(all.xMax(), 400);
    EXPECT_GE(all.y, 1000);
    EXPECT_LE(all.yMax(), 1200);
    // The text needs more than two lines at 300 pixels and each line is about 28 pixels high.
    EXPECT_LT(all.y, 1200 - 3 * 24);
    // Position alone would not show a wrong texture rectangle. A texel above half coverage proves
    // that the quad samples ink already uploaded to the atlas.
    for (const auto& q : quads) {
        EXPECT_GT(MaxCoverage(q), 0.5f) << "a drawn glyph samples no ink";
        EXPECT_EQ(q.color, (Color{1, 0.2f, 0, 1}));
    }
}

TEST_F(TextDrawingTest, TextThatOverflowsIsCutAtTheRectangleAndClippedToIt) {
    auto* canvas = MakeCanvas("Canvas");
    // At size 40 even the first line is taller than the 30 high box, so the text overflows
    // downwards as well as sideways.
    MakeLabel(canvas, 50, 60, 120, 30, "Much more text than fits in a small box\nsecond\nthird",
              40);
    auto batches = CanvasDrawer::Collect();
    ASSERT_FALSE(batches.empty());
    for (const auto& b : batches) {
        ASSERT_TRUE(b.clip.has_value());
        EXPECT_EQ(*b.clip, (UIClipRect{50, 60, 120, 30}));
        // The vertices themselves must end at the box, x from 50 to 170 and y from 60 to 90; the
        // clip rectangle alone would not satisfy this.
        for (const auto& v : b.vertices) {
            EXPECT_GE(v.position.x, 50 - 1e-3);
            EXPECT_LE(v.position.x, 170 + 1e-3);
            EXPECT_GE(v.position.y, 60 - 1e-3);
            EXPECT_LE(v.position.y, 90 + 1e-3);
        }
    }
}

TEST_F(TextDrawingTest, GlyphsAreRasterisedAtTheSizeTheyAreDrawnAt) {
    auto* canvas = MakeCanvas("Canvas");
    // Created before the first label, so it is the earlier sibling and its child is drawn first,
    // although that child is made last.
    auto* big = MakePixelRect("Big", canvas, 0, 0, 1080, 1920);
    MakeLabel(canvas, 100, 1500, 400, 100, "H", 30);
    auto* scaled = MakeLabel(big, 100, 200, 400, 100, "H", 30);
    big->transform()->SetLocalScale({2, 2, 1});  // about the screen's lower-left corner
    const auto batches = CanvasDrawer::Collect();
    auto quads = Quads(batches);
    ASSERT_EQ(quads.size(), 2u);
    // A glyph rasterised at 30 and stretched by the scale would cover about 44 pixels with 22
    // texels and fail here.
    for (const auto& q : quads) {  // one texel per screen pixel
        EXPECT_NEAR(q.screen.height, q.uv.height * q.batch->texture->height(), 1e-3);
        EXPECT_NEAR(q.screen.width, q.uv.width * q.batch->texture->width(), 1e-3);
    }
    // Drawn in hierarchy order: the scaled label first. DejaVu Sans's capital H is 0.73 em
    // high: 44 pixels at 60, 22 at 30.
    EXPECT_NEAR(quads[0].screen.height, 44, 1.5);
    EXPECT_NEAR(quads[1].screen.height, 22, 1.5);
    // The scaled label's rectangle is 800 x 200 at (200, 400).
    EXPECT_EQ(UILayout::ScreenRectOf(*scaled->rectTransform()), (Rect{200, 400, 800, 200}));
    EXPECT_GE(quads[0].screen.y, 400);
    EXPECT_LE(quads[0].screen.yMax(), 600);
}

TEST_F(TextDrawingTest, AnUprightLabelsGlyphsLandOnWholeScreenPixels) {
    auto* canvas = MakeCanvas("Canvas");
    // Both coordinates are fractional on purpose, so a glyph placed straight from the rectangle
    // would miss the pixel grid.
    MakeLabel(canvas, 100.3f, 500.6f, 300, 60, "Hi there", 20);
    const auto batches = CanvasDrawer::Collect();
    const auto quads = Quads(batches);
    ASSERT_EQ(quads.size(), 7u);
    for (const auto& q : quads) {
        EXPECT_NEAR(q.screen.x, std::round(q.screen.x), 1e-3);
        EXPECT_NEAR(q.screen.y, std::round(q.screen.y), 1e-3);
        // Rounding must not push ink out of the rectangle: the leftmost whole pixel allowed is 101
        // and the highest top edge is 560.
        EXPECT_GE(q.screen.x, 100.3f);
        EXPECT_LE(q.screen.yMax(), 560.6f);
    }
}

TEST_F(TextDrawingTest, RichTextDrawsEachGlyphInItsCellInItsColourWhereItsLinkIsHit) {
    auto* canvas = MakeCanvas("Canvas");
    auto* go = MakePixelRect("Rich", canvas, 100, 1000, 400, 100);
    auto* label = go->AddComponent<RichTextLabel>();
    label->m_fontSize = 20;
    label->SetColor({0, 0, 1, 1});
    label->SetText("<color=#FF0000>ab</color>cd <link=\"x\"><u>ef</u></link>");
    auto batches = CanvasDrawer::Collect();
    auto placement = UILayout::PlacementOf(*label->rectTransform());
    ASSERT_TRUE(placement.has_value());
    const TextInfo& info = label->textInfo();
    // The tags do not count: a and b are 0 and 1, c and d 2 and 3, the space 4, e and f 5 and 6.
    ASSERT_EQ(info.characterCount, 7);

    std::vector<int> glyphsInCell(7, 0);
    for (const auto& q : Quads(batches)) {
        // It samples no texture and would be counted as a glyph of the cell it lies in.
        if (!q.batch->texture) continue;  // the underline
        const Vector2 centre{q.screen.x + q.screen.width / 2, q.screen.y + q.screen.height / 2};
        int cellIndex = -1;
        for (int i = 0; i < info.characterCount; ++i) {
            const auto& ci = info.characterInfo[static_cast<size_t>(i)];
            const Vector2 lo = placement->toScreen.Apply({ci.bottomLeft.x, ci.bottomLeft.y});
            const Vector2 hi = placement->toScreen.Apply({ci.topRight.x, ci.topRight.y});
            // The quad's centre picks the cell, and the checks below then require the whole quad
            // to lie inside it.
            if (centre.x < lo.x || centre.x > hi.x || centre.y < lo.y || centre.y > hi.y) continue;
            cellIndex = i;
            EXPECT_GE(q.screen.x, lo.x - 1e-3);
            EXPECT_LE(q.screen.xMax(), hi.x + 1e-3);
            EXPECT_GE(q.screen.y, lo.y - 1e-3);
            EXPECT_LE(q.screen.yMax(), hi.y + 1e-3);
        }
        ASSERT_GE(cellIndex, 0) << "a glyph outside every cell";
        ++glyphsInCell[static_cast<size_t>(cellIndex)];
        const Color expected = cellIndex < 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        EXPECT_EQ(q.color, expected) << "character " << cellIndex;
        // The same screen point that shows the glyph must hit the link: index 0 over "ef", -1
        // elsewhere.
        EXPECT_EQ(label->FindIntersectingLink(centre, nullptr), cellIndex >= 5 ? 0 : -1);
    }
    // Exact counts catch a glyph drawn twice as well as one left out.
    EXPECT_EQ(glyphsInCell, (std::vector<int>{1, 1, 1, 1, 0, 1, 1}));  // the space has none
    // One underline run under "ef", drawn untextured in the label's rectangle.
    bool underline = false;
    for (const auto& b : batches) underline = underline || (!b.texture && !b.vertices.empty());
    EXPECT_TRUE(underline);
}

// A smaller size on a later line ("7" over a rating at half size) must rasterise the smaller
// glyph at its own size: drawn at the label's size it is too big for its cell and the cell cut
// its upper part off.
TEST_F(TextDrawingTest, RichTextGlyphsOfASmallerSizeAreDrawnWholeAtTheirOwnSize) {
    // DejaVu Sans is 1.164 em from ascender to descender and its capital H 0.729 em high, so an
    // H drawn in a cell c pixels high is 0.729 / 1.164 c = 0.626 c high.
    struct Case {
        const char* text;
        float cell;  // the second line's cell height, pixels
    };
    // With a label size of 40, 50% gives a 20 pixel cell and 75% gives 30, while a bare 20 is
    // absolute. The last case has no tag and serves as the control.
    const std::vector<Case> cases{{"H\n<size=50%>H</size>", 20},
                                  {"H\n<size=75%>H</size>", 30},
                                  {"H<br><size=20>H</size>", 20},
                                  {"H\nH", 40}};
    auto* canvas = MakeCanvas("Canvas");
    std::vector<RichTextLabel*> labels;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The boxes start at 20, 280, 540 and 800 and are 240 wide, so 20 pixel gaps separate them
        // and a quad's centre x tells which label it belongs to.
        auto* go = MakePixelRect("Rich", canvas, 20 + 260 * static_cast<float>(i), 1000, 240, 200);
        labels.push_back(go->AddComponent<RichTextLabel>());
        labels.back()->m_fontSize = 40;
        labels.back()->SetText(cases[i].text);
    }
    const auto batches = CanvasDrawer::Collect();
    const auto all = Quads(batches);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        const Rect box = UILayout::ScreenRectOf(*labels[i]->rectTransform());
        std::vector<Quad> quads;
        for (const auto& q : all) {
            const float cx = q.screen.x + q.screen.width / 2;
            if (q.batch->texture && cx > box.x && cx < box.xMax()) quads.push_back(q);
        }
        ASSERT_EQ(quads.size(), 2u);
        const TextInfo& info = labels[i]->textInfo();
        // The line break, written either way, takes index 1, so the second H is character 2.
        ASSERT_EQ(info.characterCount, 3);
        const auto placement = UILayout::PlacementOf(*labels[i]->rectTransform());
        ASSERT_TRUE(placement.has_value());
        // Lines stay 40 high whatever the tag says, so the second one's bottom is at 1200 - 80 =
        // 1120 and a 20 pixel cell ends at 1140.
        const float cellTop = placement->toScreen.Apply({0, info.characterInfo[2].topRight.y}).y;
        const float cellBottom =
            placement->toScreen.Apply({0, info.characterInfo[2].bottomLeft.y}).y;
        ASSERT_NEAR(cellTop - cellBottom, c.cell, 1e-3);

        // The lower quad is the second line's H.
        const Quad& q = quads[0].screen.y < quads[1].screen.y ? quads[0] : quads[1];
        const Texture2D& t = *q.batch->texture;
        EXPECT_NEAR(q.screen.height, 0.626f * c.cell, 1.5f);
        EXPECT_NEAR(q.screen.height, q.uv.height * t.height(), 1e-3);  // one texel a pixel
        EXPECT_NEAR(q.screen.width, q.uv.width * t.width(), 1e-3);
        EXPECT_GE(q.screen.y, cellBottom - 1e-3);
        EXPECT_LT(q.screen.yMax(), cellTop - 1) << "the glyph reaches its cell's top";
        // The atlas keeps a transparent gap around every glyph: a whole glyph's texture rectangle
        // has no ink in the rows just outside it.
        const int x0 = static_cast<int>(std::lround(q.uv.x * t.width()));
        // Rounded, not truncated: an edge that comes out as 17.9999 has to mean texel 18.
        const int x1 = static_cast<int>(std::lround(q.uv.xMax() * t.width()));
        const int rowBelow = static_cast<int>(std::lround(q.uv.y * t.height())) - 1;
        // The top edge is exclusive, so it already names the first row outside the glyph; the
        // bottom edge is inclusive and needs the - 1 above.
        const int rowAbove = static_cast<int>(std::lround(q.uv.yMax() * t.height()));
        float outside = 0;
        for (int x = x0; x < x1; ++x) {
            outside = std::max(outside, t.GetUploadedPixel(x, rowBelow).a);
            outside = std::max(outside, t.GetUploadedPixel(x, rowAbove).a);
        }
        EXPECT_EQ(outside, 0.0f) << "the drawn glyph is a cut part of a bigger one";
        // Blank texture would pass the gap check too, so ink inside the rectangle is required as
        // well.
        EXPECT_GT(MaxCoverage(q), 0.5f);
    }
}

TEST_F(TextDrawingTest, ARichTextSizeRunDrawsItsGlyphsAsALabelOfThatSizeDoes) {
    auto* canvas = MakeCanvas("Canvas");
    auto makeRich = [&](float y, int fontSize, const char* text) {
        auto* label =
            MakePixelRect("Rich", canvas, 100, y, 600, 200)->AddComponent<RichTextLabel>();
        label->m_fontSize = fontSize;
        label->SetText(text);
        return label;
    };
    // Drawn in hierarchy order: the 40-pixel label's H, its half-size H and l, then the
    // 20-pixel label's H and l, the reference for the run.
    auto* sized = makeRich(1000, 40, "H\n<size=50%>Hl</size>");
    auto* plain = makeRich(500, 20, "Hl");
    const auto batches = CanvasDrawer::Collect();
    const auto quads = Quads(batches);
    ASSERT_EQ(quads.size(), 5u);
    for (const auto& q : quads) {  // one texel per screen pixel
        EXPECT_NEAR(q.screen.height, q.uv.height * q.batch->texture->height(), 1e-3);
        EXPECT_NEAR(q.screen.width, q.uv.width * q.batch->texture->width(), 1e-3);
    }
    // DejaVu Sans's capital H is 0.73 em high; the em of a 40-pixel cell is 34 pixels.
    EXPECT_NEAR(quads[0].screen.height, 25, 1.5);
    // Each glyph of the run is as whole as the reference's and stands as high in its cell.
    const auto sizedCells = UILayout::PlacementOf(*sized->rectTransform());
    const auto plainCells = UILayout::PlacementOf(*plain->rectTransform());
    ASSERT_TRUE(sizedCells && plainCells);
    ASSERT_EQ(sized->textInfo().characterCount, 4);  // H, the line break, H, l
    ASSERT_EQ(plain->textInfo().characterCount, 2);
    // Quads 1 and 2 are the run, 3 and 4 the reference. The run's characters start at index 2,
    // after the H and the break.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k == 0 ? "H" : "l");
        const auto& run = quads[static_cast<size_t>(1 + k)];
        const auto& ref = quads[static_cast<size_t>(3 + k)];
        EXPECT_NEAR(run.screen.width, ref.screen.width, 0.01);
        EXPECT_NEAR(run.screen.height, ref.screen.height, 0.01);
        const auto& runCell = sized->textInfo().characterInfo[static_cast<size_t>(2 + k)];
        const auto& refCell = plain->textInfo().characterInfo[static_cast<size_t>(k)];
        const float runBottom =
            sizedCells->toScreen.Apply({runCell.bottomLeft.x, runCell.bottomLeft.y}).y;
        const float refBottom =
            plainCells->toScreen.Apply({refCell.bottomLeft.x, refCell.bottomLeft.y}).y;
        // Heights are taken from each cell's own bottom, because the cells stand at different
        // places: 1120 for the run and 680 for the reference. The tolerance leaves room for half a
        // pixel of rounding.
        EXPECT_NEAR(run.screen.y - runBottom, ref.screen.y - refBottom, 0.51);
    }
}

TEST_F(TextDrawingTest, AMissingFontIsLoggedOnceAndTextDrawsNothing) {
    const std::string empty = ::testing::TempDir() + "no-fonts-here";
    testing_support::ScopedEnvironment env({{"RIDER_CONTENT", empty.c_str()}});
    // Has to follow the environment change, so that the next use of the default font looks it up
    // under the new path.
    Font::ResetDefault();
    auto* canvas = MakeCanvas("Canvas");
    MakeLabel(canvas, 0, 0, 200, 50, "Hello", 20);
    MakeImage("Beside", canvas, 300, 0, 10, 10, Color::White());
    auto batches = CanvasDrawer::Collect();
    ASSERT_EQ(batches.size(), 1u);  // the image alone
    EXPECT_EQ(batches[0].texture, nullptr);
    // A second frame with the font still missing must not log again, hence the count of 1 below.
    CanvasDrawer::Collect();
    EXPECT_EQ(log.sink->Count("the font cannot be opened", LogLevel::Error), 1u);

    // Loaded after the count is checked, so nothing this call logs can affect it. A direct load
    // reports the failure through its result.
    auto direct = Font::Load(empty + "/Fonts/DejaVuSans.ttf");
    ASSERT_FALSE(direct.ok());
    EXPECT_EQ(direct.kind(), ErrorKind::NotFound);
}

}  // namespace
