/*
 * Checks how a screen's safe area turns into insets on a root rectangle, how edge margins are
 * written to a rectangle or guessed from its anchors, and when a layout rebuild runs after an
 * element is shown. The padding tests hand per-edge values to SetPaddingValue and read the result
 * back from the RectTransform in canvas units, not in screen pixels. The margin tests start from a
 * stretched rectangle with known offsets and look at its edges, at the fixer's flags and at the
 * number of rebuild marks.
 */
#include <gtest/gtest.h>

#include "ViewSystemFixture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewMarginFixer.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using engine::Vector2;
using engine::Vector3;
using Mode = SafePadding::EdgeEvaluationMode;

// A root canvas 500 x 1000 on a 1000 x 2000 px screen with a 100 px notch at the top.
class Padding : public ViewSystemTest {
  protected:
    // The canvas has half as many units as the screen has pixels, so a result in the wrong unit is
    // off by a factor of two. The safe area starts at y = 0 and is 1900 px high, which leaves the
    // missing 100 px at the top.
    Padding() {
        engine::Screen::SetResolution(1000, 2000);
        engine::Screen::SetSafeArea({0.0f, 0.0f, 1000.0f, 1900.0f});
        auto* canvasObject = engine::RectTransform::CreateUIObject("Canvas", nullptr);
        canvasObject->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvasObject)->SetSizeDelta({500.0f, 1000.0f});
        auto* rootObject = engine::RectTransform::CreateUIObject("Page_FullPage", canvasObject);
        rootObject->AddComponent<engine::Canvas>();
        padding = rootObject->AddComponent<SafePadding>();
        rect = engine::RectTransform::Of(rootObject);
    }
    SafePadding* padding = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(Padding, TheTopNotchInsetsTheRootByItsShareOfTheCanvas) {
    struct Case {
        float influenceTop;
        float influence;
        float shorter;
    };
    // The inset is the notch's share of the screen times the canvas height times both influences:
    // 100 / 2000 * 1000 = 50 at full influence, 25 when either factor is halved, 0 when one is
    // zero.
    const Case cases[] = {
        {1.0f, 1.0f, 50.0f}, {0.5f, 1.0f, 25.0f}, {1.0f, 0.5f, 25.0f}, {0.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        SafePadding::PerEdgeValues v;
        v.top = Mode::On;
        v.influenceTop = c.influenceTop;
        v.influence = c.influence;
        padding->SetPaddingValue(v);
        EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
        EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
        // With the anchors stretched, sizeDelta is the difference from the parent's size, so an
        // inset makes it negative. For 50 units the centre moves down by 25 and each half shrinks
        // by 25: the top edge ends at -25 - 25 = -50 and the bottom edge at -25 + 25 = 0.
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, -c.shorter);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, 0.0f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -c.shorter / 2) << "the pivot is centred";
        EXPECT_FLOAT_EQ(rect->offsetMax().y, -c.shorter);
        EXPECT_FLOAT_EQ(rect->offsetMin().y, 0.0f);
    }
}

TEST_F(Padding, WithEveryEdgeOffTheRootFillsItsParent) {
    // Odd values go in first, so the zeros below can only come from SetPaddingValue.
    rect->SetSizeDelta({12, 34});
    rect->SetAnchoredPosition3D({1, 2, 7});
    padding->SetPaddingValue(SafePadding::PerEdgeValues{});
    EXPECT_EQ(rect->sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(0, 0, 7)) << "z is kept";
}

TEST_F(Padding, FlipPaddingMovesTheTopInsetToTheBottom) {
    padding->flipPadding = true;
    SafePadding::PerEdgeValues v;
    v.top = Mode::On;
    padding->SetPaddingValue(v);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, -50.0f);
    // The height is -50 with or without the flip; only the two offsets tell which side was inset.
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 50.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 0.0f);
}

TEST_F(Padding, SideEdgesUseTheCanvasWidth) {
    // The rectangle is x, y, width, height, so the right gap is 1000 - 100 - 700 = 200 px. Left
    // gives 0.1 * 500 = 50 units, right 0.2 * 500 * 0.5 = 50 and bottom 0.1 * 1000 = 100.
    engine::Screen::SetSafeArea(
        {100.0f, 200.0f, 700.0f, 1800.0f});  // 10 % left, 20 % right, 10 % bottom
    SafePadding::PerEdgeValues v;
    v.left = Mode::On;
    v.right = Mode::On;
    v.bottom = Mode::On;
    v.influenceRight = 0.5f;
    padding->SetPaddingValue(v);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -50.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 100.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 0.0f);
}

TEST_F(Padding, ADisabledPaddingDoesNotUpdateAndAnEnabledOneUpdatesAtTheEndOfTheFrame) {
    padding->SetEnabled(false);
    SafePadding::PerEdgeValues v;
    v.top = Mode::On;
    // The values given while disabled are kept: they take effect below without a second call.
    // Enabling alone changes nothing yet; the frame that follows applies them.
    padding->SetPaddingValue(v);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100)) << "untouched while disabled";
    padding->SetEnabled(true);
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
    Frame();
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, -50.0f);
    EXPECT_NE(padding->tracker().driven, 0);
}

TEST_F(Padding, TheSafeAreaAsFractionsIsCached) {
    // The fractions are the safe area divided by the resolution, here 1900 / 2000 = 0.95 for the
    // height. The rectangle kept beside them stays in pixels, and 1000 px wide by 2000 px high
    // counts as portrait.
    auto relative = SafePadding::ScreenSafeAreaRelative();
    EXPECT_FLOAT_EQ(relative.height, 0.95f);
    EXPECT_TRUE(SafePadding::safeAreaRelativeCached);
    EXPECT_EQ(SafePadding::cachedScreenSafeArea, engine::Rect(0, 0, 1000, 1900));
    EXPECT_EQ(SafePadding::GetCurrentOrientation(), SafePadding::Orientation::Portrait);
}

class Margins : public ViewSystemTest {
  protected:
    Margins() {
        auto* parent = engine::RectTransform::CreateUIObject("Parent", nullptr);
        auto* go = engine::RectTransform::CreateUIObject("Panel", parent);
        rect = engine::RectTransform::Of(go);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({-40, -60});
        rect->SetAnchoredPosition({0, 0});  // offsets: left 20, right 20, bottom 30, top 30
        fixer = go->AddComponent<ViewMarginFixer>();
    }
    engine::RectTransform* rect = nullptr;
    ViewMarginFixer* fixer = nullptr;
};

TEST_F(Margins, TheFixerWritesEveryModifiedEdgeAndKeepsTheOthers) {
    // The pairs run top, bottom, right, left, each a flag followed by its distance. Distances
    // point inwards, so bottom 6 becomes offsetMin.y = 6 while top 5 becomes offsetMax.y = -5. The
    // 99 belongs to a flag that is off and must not show up.
    fixer->margin = {true, 5.0f, true, 6.0f, true, 7.0f, false, 99.0f};
    fixer->ApplyModifyValue();
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 20.0f) << "left is not modified";
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 6.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -7.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -5.0f);
    // Three edges were written, yet the rectangle is marked for rebuild once.
    EXPECT_EQ(engine::LayoutRebuilder::MarkCount(rect), 1);
}

TEST_F(Margins, RebuildLayoutAfterFixAppliesTheMarginsWithoutARebuild) {
    fixer->RebuildLayoutAfterFix = true;
    fixer->ApplyModifyValue();
    // The margin is still at its defaults here, and applying it moves the left edge from 20 to 0.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 0.0f);
    EXPECT_EQ(engine::LayoutRebuilder::MarkCount(rect), 0);
}

TEST_F(Margins, TheGuessFromAStretchCopiesTheCurrentOffsets) {
    fixer->SetModifyValueFromUIRect();
    EXPECT_TRUE(fixer->margin.modifyLeft && fixer->margin.modifyTop);
    EXPECT_FLOAT_EQ(fixer->margin.left, 20.0f);
    EXPECT_FLOAT_EQ(fixer->margin.right, 20.0f);
    EXPECT_FLOAT_EQ(fixer->margin.top, 30.0f);
    EXPECT_FLOAT_EQ(fixer->margin.bottom, 30.0f);
    // Anchors that meet in one point have no stretched edge, so the guess must clear the flags
    // that the copy above switched on.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    fixer->AutoGuessFixTarget();
    EXPECT_FALSE(fixer->margin.modifyLeft || fixer->margin.modifyRight || fixer->margin.modifyTop ||
                 fixer->margin.modifyBottom);
}

TEST_F(Margins, TheGuessSwitchesTheStretchedEdgesOn) {
    struct Case {
        engine::Vector2 min, max;
        bool vertical, horizontal;
    };
    // An axis counts as stretched when its anchors run from 0 to 1. In the first row x stays at 0
    // while y runs from 0 to 1, so only top and bottom are switched on.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 1.0f}, true, false},  // vertical stretch at the left
        {{0.5f, 0.0f}, {0.5f, 1.0f}, true, false},
        {{0.0f, 1.0f}, {1.0f, 1.0f}, false, true},  // horizontal stretch at the top
        {{0.0f, 0.0f}, {1.0f, 1.0f}, true, true},
        {{1.0f, 0.0f}, {1.0f, 0.0f}, false, false},  // a point
    };
    for (const auto& c : cases) {
        rect->SetAnchorMin(c.min);
        rect->SetAnchorMax(c.max);
        fixer->AutoGuessFixTarget();
        EXPECT_EQ(fixer->margin.modifyTop && fixer->margin.modifyBottom, c.vertical);
        EXPECT_EQ(fixer->margin.modifyLeft && fixer->margin.modifyRight, c.horizontal);
    }
    // The maximum is still (1, 0) from the last row, whose point anchor left the flags off.
    rect->SetAnchorMin({0.2f, 0.3f});  // no preset: the flags stay
    fixer->AutoGuessFixTarget();
    EXPECT_FALSE(fixer->margin.modifyTop);
}

using Rebuilder = ViewSystemTest;

// The component sits on the template, but the count is read from the instance's rectangle. OnShow
// only starts the wait, hence 0 right after it and 1 after a frame.
TEST_F(Rebuilder, TheLayoutIsRebuiltOneFrameAfterTheShowStarts) {
    MakeBareController();
    auto* templ = MakeTemplate("List");
    templ->AddComponent<ViewSystemLayoutRebuilder>();
    auto* ve = ElementOf(E().Instantiate(*templ));
    ve->OnShow();
    EXPECT_EQ(engine::LayoutRebuilder::ForcedCount(ve->uiRect()), 0);
    Frame();
    EXPECT_EQ(engine::LayoutRebuilder::ForcedCount(ve->uiRect()), 1);
}

}  // namespace
}  // namespace viewsystem_test
