/*
 * Builds small canvases and checks the batches that CanvasDrawer::Collect() makes of them: vertex
 * positions, colours, texture coordinates and drawing order. A test sets up objects through the
 * fixture's Make helpers, collects, and compares the result with numbers worked out by hand; no
 * frame is stepped in between, so changes to the hierarchy must show up in the very next
 * Collect(). Rectangles are in screen pixels with the origin at the bottom left. Collect() takes
 * no canvas as argument, so a test that loops over cases has to destroy its canvas before the next
 * round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UILayout.h"

namespace {

using namespace engine;
using ui_screen_test::AllVertices;
using ui_screen_test::Bounds;
using ui_screen_test::UIScreenTest;

class CanvasDrawerTest : public UIScreenTest {
  protected:
    // The colour of every quad in draw order (each quad's first vertex).
    static std::vector<Color> QuadColors(const std::vector<UIBatch>& batches) {
        // Relies on four vertices a quad, as plain images give. Graphics with a mesh effect come
        // out with six a quad and would be split in the wrong places, so they need AllVertices()
        // instead. An empty list of batches gives an empty result.
        std::vector<Color> out;
        auto vs = AllVertices(batches);
        for (size_t i = 0; i + 3 < vs.size(); i += 4) out.push_back(vs[i].color);
        return out;
    }
};

TEST_F(CanvasDrawerTest, AnImageAnchoredAtTheTopRightIsDrawnAtThosePixelsOnEveryScreenSize) {
    struct Case {
        int w, h;
        Rect expected;  // 200 x 100, 20 in from the right, 30 down from the top
    };
    // For 1080 x 1920 the left edge is 1080 - 20 - 200 = 860 and the lower edge 1920 - 30 - 100 =
    // 1790. The offsets stay the same in pixels on the smaller screen: 540 - 220 = 320 and 960 -
    // 130 = 830.
    const Case cases[] = {{1080, 1920, {860, 1790, 200, 100}}, {540, 960, {320, 830, 200, 100}}};
    for (const auto& c : cases) {
        Screen::SetResolution(c.w, c.h);
        auto* canvas = MakeCanvas("Canvas");
        auto* go = MakeRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
        go->AddComponent<Image>()->SetColor({0, 1, 0, 1});
        auto batches = CanvasDrawer::Collect();
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].texture, nullptr);
        ASSERT_EQ(batches[0].vertices.size(), 4u);
        EXPECT_EQ(batches[0].indices.size(), 6u);
        EXPECT_EQ(Bounds(batches[0].vertices), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(batches[0].vertices[0].color, (Color{0, 1, 0, 1}));
        // A canvas left over from this round would be collected in the next one too and spoil the
        // counts.
        GameObject::DestroyImmediate(canvas);
    }
}

TEST_F(CanvasDrawerTest, CanvasesDrawInSortingOrderAndGraphicsInHierarchyOrder) {
    // The colours serve as names for the images, since only colours can be read back from the
    // batches. G shares the green of B, so green appears twice in the expected lists.
    const Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1}, d{1, 1, 0, 1}, e{0, 1, 1, 1},
        f{1, 0, 1, 1};
    auto* five = MakeCanvas("Five", 5);
    auto* low = MakeCanvas("Low", -1);
    auto* two = MakeCanvas("Two", 2);
    MakeImage("A", five, 0, 0, 10, 10, a);
    // A nested canvas without overrideSorting draws in its parent's place, after A.
    auto* nested = MakePixelRect("Nested", five, 0, 0, 10, 10);
    // The low order would put B before everything else if it counted; it must have no effect here.
    nested->AddComponent<Canvas>()->SetSortingOrder(-100);
    MakeImage("B", nested, 0, 0, 10, 10, b);
    // Parent before child, siblings by index.
    auto* parent = MakeImage("C", low, 0, 0, 10, 10, c);
    MakeImage("D", parent->gameObject(), 0, 0, 10, 10, d);
    MakeImage("E", low, 0, 0, 10, 10, e);
    // A nested canvas that overrides sorting draws with its own order: over everything.
    auto* top = MakePixelRect("Top", low, 0, 0, 10, 10);
    auto* topCanvas = top->AddComponent<Canvas>();
    topCanvas->SetOverrideSorting(true);
    topCanvas->SetSortingOrder(10);
    MakeImage("F", top, 0, 0, 10, 10, f);
    MakeImage("G", two, 0, 0, 10, 10, b);

    // Canvas Low (-1) gives c, d, e; Two (2) gives G's green; Five (5) gives a and then B's green;
    // Top (10) comes last although it hangs under Low.
    EXPECT_EQ(QuadColors(CanvasDrawer::Collect()), (std::vector<Color>{c, d, e, b, a, b, f}));

    // D has to move along with its parent, so the pair c, d now follows e.
    parent->gameObject()->SetSiblingIndex(1);  // after E
    EXPECT_EQ(QuadColors(CanvasDrawer::Collect()), (std::vector<Color>{e, c, d, b, a, b, f}));
}

TEST_F(CanvasDrawerTest, OnlyActiveEnabledGraphicsOfActiveEnabledCanvasesAreDrawn) {
    auto* canvas = MakeCanvas("Canvas");
    auto* shown = MakeImage("Shown", canvas, 0, 0, 10, 10, {1, 0, 0, 1});
    auto* off = MakeImage("Off", canvas, 0, 0, 10, 10, {0, 1, 0, 1});
    off->SetEnabled(false);
    auto* hiddenParent = MakePixelRect("Hidden", canvas, 0, 0, 10, 10);
    MakeImage("UnderHidden", hiddenParent, 0, 0, 10, 10, {0, 0, 1, 1});
    hiddenParent->SetActive(false);
    EXPECT_EQ(QuadColors(CanvasDrawer::Collect()), (std::vector<Color>{shown->color()}));

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(CanvasDrawer::Collect().empty());
    // Enabled again first, so that the render mode alone can be the reason for the second empty
    // result.
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    canvas->GetComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::WorldSpace);
    EXPECT_TRUE(CanvasDrawer::Collect().empty());
}

TEST_F(CanvasDrawerTest, CanvasGroupAlphasMultiplyIntoTheVertexColours) {
    struct Case {
        const char* what;
        float outer, inner;
        bool innerIgnoresParents;
        float colorAlpha;
        float expected;  // alpha of the drawn quad; 0: nothing drawn
    };
    // In the first case 0.5 x 0.5 x 0.8 = 0.2. In the second the outer 0.5 drops out and 0.6 x 1.0
    // = 0.6 is left. The last two reach zero once through a group and once through the colour, and
    // either way no vertices are expected at all.
    const Case cases[] = {
        {"both groups", 0.5f, 0.5f, false, 0.8f, 0.2f},
        {"inner ignores outer", 0.5f, 0.6f, true, 1.0f, 0.6f},
        {"outer at zero", 0.0f, 1.0f, false, 1.0f, 0.0f},
        {"colour at zero", 1.0f, 1.0f, false, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        auto* canvas = MakeCanvas("Canvas");
        auto* outer = MakePixelRect("Outer", canvas, 0, 0, 100, 100);
        outer->AddComponent<CanvasGroup>()->SetAlpha(c.outer);
        auto* inner = MakePixelRect("Inner", outer, 0, 0, 100, 100);
        auto* group = inner->AddComponent<CanvasGroup>();
        group->SetAlpha(c.inner);
        group->m_ignoreParentGroups = c.innerIgnoresParents;
        MakeImage("I", inner, 0, 0, 10, 10, {0.2f, 0.4f, 0.6f, c.colorAlpha});
        auto vs = AllVertices(CanvasDrawer::Collect());
        if (c.expected == 0) {
            EXPECT_TRUE(vs.empty()) << c.what;
        } else {
            ASSERT_EQ(vs.size(), 4u) << c.what;
            for (const auto& v : vs) {
                // The tolerance is one step of an 8-bit channel. Green is checked as well because
                // a group may change the alpha only.
                EXPECT_NEAR(v.color.a, c.expected, 1.0f / 255) << c.what;
                EXPECT_NEAR(v.color.g, 0.4f, 1.0f / 255) << c.what;
            }
        }
        GameObject::DestroyImmediate(canvas);
    }
}

TEST_F(CanvasDrawerTest, AnImageDrawsItsSpritesRectangleOfTheTextureOrASolidQuadWithoutOne) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    Resources::Register("UI/Icon", Sprite::Create(texture, {16, 8, 32, 16}, {0.5f, 0.5f}));
    auto* canvas = MakeCanvas("Canvas");
    auto* icon = MakeImage("Icon", canvas, 100, 100, 64, 64, Color::White());
    icon->m_sprite = "UI/Icon";
    auto* missing = MakeImage("Missing", canvas, 300, 100, 64, 64, {1, 0, 0, 1});
    // Nothing is registered under this name, so the image falls back to a quad without a texture,
    // which also forces a second batch.
    missing->m_sprite = "UI/NoSuchSprite";

    auto batches = CanvasDrawer::Collect();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].texture, texture);
    // The bounds start the wrong way round, so the first vertex replaces all four of them.
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const auto& v : batches[0].vertices) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
        v1 = std::max(v1, v.uv.y);
        // The texture's lower-left texel of the sprite at the quad's lower-left corner.
        if (v.position == Vector2{100, 100}) {
            EXPECT_EQ(v.uv, (Vector2{0.25f, 0.25f}));
        }
    }
    // In a 64 x 32 texture the sprite spans 16/64 to 48/64 across and 8/32 to 24/32 up, that is
    // 0.25 to 0.75 both ways.
    EXPECT_EQ((Rect{u0, v0, u1 - u0, v1 - v0}), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(batches[1].texture, nullptr);
    EXPECT_EQ(Bounds(batches[1].vertices), (Rect{300, 100, 64, 64}));
}

TEST_F(CanvasDrawerTest, MeshEffectsOfTheModelRewriteTheDrawnVertices) {
    auto* canvas = MakeCanvas("Canvas");
    auto* image = MakeImage("I", canvas, 100, 100, 50, 50, Color::White());
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({4, -4});
    auto vs = AllVertices(CanvasDrawer::Collect());
    ASSERT_EQ(vs.size(), 12u);  // the shadow's copy, then the image
    // The copy lies 4 to the right and 4 down, from (100, 100) to (104, 96). It comes first so
    // that the image is drawn over it.
    EXPECT_EQ(Bounds({vs.begin(), vs.begin() + 6}), (Rect{104, 96, 50, 50}));
    EXPECT_EQ(Bounds({vs.begin() + 6, vs.end()}), (Rect{100, 100, 50, 50}));
}

}  // namespace
