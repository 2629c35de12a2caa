/*
 * Checks how a gradient tints the vertices of images and labels, by building their meshes and
 * comparing vertex colours. Global mode spreads one gradient over the whole mesh, while local mode
 * repeats it on each quad; both multiply into the existing colour and leave differently coloured
 * vertices alone unless told to overwrite. Further tests cover the rebuild requests made by the
 * setters and the tolerant colour comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicMesh.h"
#include "engine/ui/RichTextLabel.h"
#include "utility/UIFixture.h"
#include "utility/components/palette/Gradient.h"

namespace {

using namespace QuillbeamGames;
using engine::Color;
using engine::Color32;
using testing_support::UITest;

const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kMid{128, 0, 128, 255};  // (0.5, 0, 0.5) -> 127.5 rounds to even 128

class GradientTest : public UITest {
  protected:
    GradientTest() {
        auto* go = UIObject("Button");
        image = go->AddComponent<engine::Image>();
        gradient = go->AddComponent<Gradient>();
    }
    // Builds a fresh mesh, which runs the gradient, so a changed setting shows without stepping a
    // frame. The order is top-left, top-right, bottom-right, bottom-left.
    std::vector<Color32> Colors() const {
        std::vector<Color32> out;
        auto mesh = engine::GraphicMesh::Build(*image);
        for (const auto& v : mesh.vertices()) out.push_back(v.color);
        return out;
    }
    engine::Image* image = nullptr;
    Gradient* gradient = nullptr;
};

TEST_F(GradientTest, DefaultGlobalVerticalShadesWhiteAtTheFirstTriangleVertexToBlackAtTheLast) {
    EXPECT_EQ(gradient->targetGraphic.Get(), image);
    // The quad is emitted top-left, top-right, bottom-right, bottom-left; its triangle list
    // starts at the top-left corner and ends at the bottom-right one.
    EXPECT_EQ(Colors(), (std::vector<Color32>{kWhite, kWhite, kBlack, kBlack}));
}

TEST_F(GradientTest, GlobalHorizontalRunsFromTheFirstVertexXToTheLast) {
    gradient->SetGradientDir(GradientDir::Horizontal);
    // The left corners are entries 0 and 3 and take the first colour; the right corners, 1 and 2,
    // take the second.
    EXPECT_EQ(Colors(), (std::vector<Color32>{kWhite, kBlack, kBlack, kWhite}));
}

TEST_F(GradientTest, GlobalGradientInterpolatesBetweenTheEnds) {
    // A 3-line label: 48 units high, lines 16 apart; the middle line's top sits at a third of
    // the way down, so it takes 2/3 white.
    auto* go = UIObject("Label");
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->m_fontSize = 16;
    // Exactly three lines of 16, so the text fills the height and the line edges fall on thirds.
    engine::RectTransform::Of(go)->SetSizeDelta({100, 48});
    label->SetText("a\nb\nc");
    go->AddComponent<Gradient>();
    auto mesh = engine::GraphicMesh::Build(*label);
    // Characters: a, \n, b, \n, c -> b is the third character (vertices 8..11).
    EXPECT_EQ(mesh.vertices()[8].color, Color32::FromColor(Color{2 / 3.0f, 2 / 3.0f, 2 / 3.0f, 1}));
    // Vertex 10 is the bottom-right corner of "b", 32 of 48 units down, which leaves 1 - 32/48 =
    // 1/3 white.
    EXPECT_EQ(mesh.vertices()[10].color,
              Color32::FromColor(Color{1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1}));
}

TEST_F(GradientTest, DiagonalInGlobalModeBecomesVerticalAtTheNextRebuild) {
    for (auto dir : {GradientDir::DiagonalLeftToRight, GradientDir::DiagonalRightToLeft}) {
        gradient->SetGradientDir(dir);
        // The setter stores the diagonal as given; it is the mesh build in Colors() that replaces
        // it by Vertical. The getter therefore answers differently before and after the build.
        EXPECT_EQ(gradient->gradientDir(), dir);
        EXPECT_EQ(Colors(), (std::vector<Color32>{kWhite, kWhite, kBlack, kBlack}));
        EXPECT_EQ(gradient->gradientDir(), GradientDir::Vertical);
    }
}

TEST_F(GradientTest, LocalModeColoursEachCornerByDirection) {
    struct Case {
        GradientDir dir;
        std::vector<Color32> colors;
    };
    // Left to right puts red at the top-left and blue at the bottom-right; right to left puts red
    // at the top-right and blue at the bottom-left. The other two corners get the even mix. A
    // direction outside the enum, here 9, leaves the vertices untinted.
    const Case cases[] = {
        {GradientDir::Vertical, {kRed, kRed, kBlue, kBlue}},
        {GradientDir::Horizontal, {kRed, kBlue, kBlue, kRed}},
        {GradientDir::DiagonalLeftToRight, {kRed, kMid, kBlue, kMid}},
        {GradientDir::DiagonalRightToLeft, {kMid, kRed, kMid, kBlue}},
        {static_cast<GradientDir>(9), {kWhite, kWhite, kWhite, kWhite}},
    };
    gradient->SetGradientMode(GradientMode::Local);
    gradient->SetColorPair({Color{1, 0, 0, 1}, Color{0, 0, 1, 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        gradient->SetGradientDir(c.dir);
        EXPECT_EQ(Colors(), c.colors);
        EXPECT_EQ(gradient->gradientDir(), c.dir);  // local mode keeps diagonals
    }
}

TEST_F(GradientTest, LocalModeRepeatsOnEveryQuad) {
    auto* go = UIObject("Label");
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetText("ab");
    auto* g = go->AddComponent<Gradient>();
    g->SetGradientMode(GradientMode::Local);
    auto mesh = engine::GraphicMesh::Build(*label);
    ASSERT_EQ(mesh.currentVertCount(), 8);
    // Corner 0 is a quad's top-left and corner 3 its bottom-left, so the second character has to
    // start at white again.
    for (int q = 0; q < 2; ++q) {
        EXPECT_EQ(mesh.vertices()[q * 4 + 0].color, kWhite);
        EXPECT_EQ(mesh.vertices()[q * 4 + 3].color, kBlack);
    }
}

TEST_F(GradientTest, TaggedVerticesKeepTheirColourUnlessEveryColourIsOverwritten) {
    auto* go = UIObject("Label");
    auto* label = go->AddComponent<engine::RichTextLabel>();
    label->SetText("a<color=#FF0000>b</color>");
    auto* g = go->AddComponent<Gradient>();
    // Grey instead of the default black, because black times red would be black and hide that the
    // colours are multiplied.
    g->SetVertex2(Color{0.5f, 0.5f, 0.5f, 1});
    for (auto mode : {GradientMode::Global, GradientMode::Local}) {
        g->SetGradientMode(mode);
        // Needed in the second pass, since the first one leaves overwriting switched on.
        g->SetOverwriteAllColor(false);
        auto mesh = engine::GraphicMesh::Build(*label);
        for (int i = 4; i < 8; ++i) EXPECT_EQ(mesh.vertices()[static_cast<size_t>(i)].color, kRed);
        EXPECT_NE(mesh.vertices()[2].color, kWhite);  // the untagged 'a' is tinted at its bottom
        g->SetOverwriteAllColor(true);
        mesh = engine::GraphicMesh::Build(*label);
        // Vertex 6 is the bottom-right corner of "b": red (1, 0, 0) times grey 0.5 gives (0.5, 0,
        // 0).
        EXPECT_EQ(mesh.vertices()[6].color, Color32::FromColor(Color{0.5f, 0, 0, 1}));
    }
}

TEST_F(GradientTest, GlobalModeNeedsTheExactGraphicColourWhileLocalModeAcceptsASmallDifference) {
    // 0.5 is stored as 128 / 255 = 0.50196: equal for the careful comparison, not for the engine's.
    image->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    const Color32 grey{128, 128, 128, 255};
    // In global mode no vertex counts as having the graphic's colour, so the whole quad stays
    // grey.
    EXPECT_EQ(Colors(), (std::vector<Color32>{grey, grey, grey, grey}));
    gradient->SetGradientMode(GradientMode::Local);
    // The difference of 0.00196 is below the 0.003 limit, so the tint applies: white times grey
    // stays grey, black gives black.
    EXPECT_EQ(Colors(), (std::vector<Color32>{grey, grey, kBlack, kBlack}));
}

TEST_F(GradientTest, ColoursAboveOneAreClampedWhenWritten) {
    gradient->SetVertex1(Color{1.3f, 0.2f, -0.5f, 1});
    auto colors = Colors();
    // 1.3 is cut to 255, 0.2 becomes 0.2 * 255 = 51, and -0.5 is cut to 0.
    EXPECT_EQ(colors[0], (Color32{255, 51, 0, 255}));
}

TEST_F(GradientTest, ADisabledGradientChangesNothing) {
    gradient->SetEnabled(false);
    EXPECT_EQ(Colors(), (std::vector<Color32>{kWhite, kWhite, kWhite, kWhite}));
}

TEST_F(GradientTest, SettersAskTheGraphicForTheRightRebuild) {
    int all = image->dirtyCount(), verts = image->verticesDirtyCount();
    gradient->SetGradientMode(GradientMode::Local);
    gradient->SetGradientDir(GradientDir::Horizontal);
    gradient->SetOverwriteAllColor(true);
    // Mode, direction and overwrite affect vertex colours alone, so these three calls ask for
    // vertex rebuilds and no full one.
    EXPECT_EQ(image->verticesDirtyCount(), verts + 3);
    EXPECT_EQ(image->dirtyCount(), all);
    gradient->SetColorPair({Color{1, 0, 0, 1}, Color{0, 1, 0, 1}});
    gradient->Refresh();
    // Setting the colour pair and calling Refresh() add three full requests between them.
    EXPECT_EQ(image->dirtyCount(), all + 3);
    EXPECT_EQ(gradient->Vertex1(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient->colorPair().Vertext2, (Color{0, 1, 0, 1}));
}

TEST(GradientCompareTest, CompareCarefullyAllowsLessThanThreeThousandthsPerChannel) {
    struct Case {
        Color a, b;
        bool same;
    };
    // A difference of 0.002 passes, while 0.0035 and 0.004 in a single channel fail. Alpha counts
    // like the other channels.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0.502f, 0.5f, 0.5f, 1}, true},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.9965f}, false},
        {{0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}, true},
        {{0, 0, 0, 0}, {0, 0.004f, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Gradient::CompareCarefully(c.a, c.b), c.same);
}

}  // namespace
