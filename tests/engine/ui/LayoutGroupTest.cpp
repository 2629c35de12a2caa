/*
 * Checks where layout groups put their children on the screen, with y growing upward. Each test
 * adds one kind of group to a shared 400 x 100 container, gives it children, and then lets a
 * layout run, either by forcing a rebuild at once or by stepping the engine one frame. The
 * rectangles are read after that run, because setters and new children come before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UILayout.h"

using namespace engine;
using ui_screen_test::UIScreenTest;

namespace {

// A 400 x 100 container at the lower-left corner of a 1000 x 1000 screen; its children's
// screen rectangles are read back.
class LayoutGroupTest : public UIScreenTest {
  protected:
    LayoutGroupTest() {
        Screen::SetResolution(1000, 1000);
        container = MakePixelRect("Buttons", MakeCanvas("Canvas"), 0, 0, 400, 100);
    }
    GameObject* Child(const std::string& name, float w, float h) {
        // Anchors and pivot sit at the centre, so a child that no group moves or sizes stays w x h
        // around the middle of the container.
        return MakeRect(name, container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {w, h}, {0, 0});
    }
    static Rect On(GameObject* o) { return UILayout::ScreenRectOf(*RectTransform::Of(o)); }
    static void ExpectRect(GameObject* o, Rect r) {
        // The four numbers are compared one by one within a thousandth, and the object's name is
        // printed so a failure tells which child is off.
        const Rect got = On(o);
        EXPECT_NEAR(got.x, r.x, 1e-3f) << o->GetName();
        EXPECT_NEAR(got.y, r.y, 1e-3f) << o->GetName();
        EXPECT_NEAR(got.width, r.width, 1e-3f) << o->GetName();
        EXPECT_NEAR(got.height, r.height, 1e-3f) << o->GetName();
    }
    GameObject* container;
};

TEST_F(LayoutGroupTest, ARowOfOwnSizedChildrenSitsByTheAlignmentWithPaddingAndSpacing) {
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // The order is left, right, top, bottom: 400 - 10 - 20 leaves 370 across, and the 15 lies
    // below the children.
    row->SetPadding({10, 20, 5, 15});
    row->SetSpacing(10);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* a = Child("a", 100, 40);
    auto* b = Child("b", 50, 20);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(container));
    // Inner width 370, used 160: starts 105 after the padding; inner height 80 from y 15.
    ExpectRect(a, {115, 35, 100, 40});
    // b starts at 115 + 100 + 10 = 225, and its height of 20 is centred in the inner 80: 15 + 30 =
    // 45.
    ExpectRect(b, {225, 45, 50, 20});
}

TEST_F(LayoutGroupTest, AControlledRowGivesPreferredWidthsAndTheRestToFlexibleChildren) {
    auto* row = container->AddComponent<HorizontalLayoutGroup>();
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    row->SetSpacing(20);
    auto* a = Child("a", 10, 10);
    a->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* b = Child("b", 10, 10);
    auto* be = b->AddComponent<LayoutElement>();
    be->SetPreferredWidth(60);
    be->SetFlexibleWidth(1);
    // An inactive child and one that ignores layout take neither width nor a gap, which is why a
    // single spacing of 20 is subtracted below.
    auto* hidden = Child("hidden", 10, 10);
    hidden->SetActive(false);
    auto* free = Child("free", 10, 10);
    free->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(container));
    // 400 - 100 - 60 - 20 = 220 left over, all to the flexible b; heights forced to 100.
    ExpectRect(a, {0, 0, 100, 100});
    ExpectRect(b, {120, 0, 280, 100});
    // Left alone by the group, it keeps its 10 x 10 around the container's centre at (200, 50).
    ExpectRect(free, {195, 45, 10, 10});
}

TEST_F(LayoutGroupTest, AForcedColumnSharesTheHeightAndAChangedElementRelaysOutAtTheFramesPass) {
    auto* column = container->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetSpacing(10);
    auto* a = Child("a", 10, 10);
    auto* b = Child("b", 10, 10);
    auto* ae = a->AddComponent<LayoutElement>();
    ae->SetPreferredHeight(20);
    b->AddComponent<LayoutElement>()->SetPreferredHeight(30);
    E().Step(1.0f / 60);
    // 100 - 20 - 30 - 10 = 40 shared evenly: 40 and 50 high, top to bottom.
    ExpectRect(a, {0, 60, 400, 40});
    ExpectRect(b, {0, 0, 400, 50});
    ae->SetPreferredHeight(40);
    // The setter marks the container but the rectangles wait for the frame's pass, so the mark has
    // to be checked before the next step.
    EXPECT_TRUE(LayoutRebuilder::IsMarked(RectTransform::Of(container)));
    E().Step(1.0f / 60);
    // Now 100 - 40 - 30 - 10 = 20 is left, 10 for each: a becomes 50 high and b 40.
    ExpectRect(a, {0, 50, 400, 50});
    ExpectRect(b, {0, 0, 400, 40});
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromTheUpperLeft) {
    auto* grid = container->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 40});
    grid->SetSpacing({10, 5});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("c" + std::to_string(i), 1, 1));
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(container));
    // (400 + 10) / 110 = 3 columns, 2 rows.
    EXPECT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    ExpectRect(cells[0], {0, 60, 100, 40});
    ExpectRect(cells[2], {220, 60, 100, 40});
    // Index 4 is column 1 of the second row: x = 110, and y = 60 - 40 - 5 = 15.
    ExpectRect(cells[4], {110, 15, 100, 40});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(container));
    EXPECT_EQ(grid->RowCount(), 3);
    // Two columns of 210 centred in 400: from 95.
    ExpectRect(cells[1], {205, 60, 100, 40});
    // Three rows need 3 x 40 + 2 x 5 = 130, more than the container's 100, so the last row hangs
    // 30 below its bottom edge instead of being squeezed.
    ExpectRect(cells[4], {95, -30, 100, 40});
}

}  // namespace
