#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/UILayout.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

struct NumberContext : ScrollRectContext {
    int selected = -1;
};

// Every UpdateContent of every cell, in order: which cell, which item.
std::vector<std::pair<const void*, int>> g_updates;

class NumberCell : public ScrollRectCell<int, NumberContext> {
  public:
    void UpdateContent(const int& item) override {
        g_updates.emplace_back(this, item);
        shown = item;
    }
    int shown = -1;
};

class NumberList : public RecyclingScrollView<int, NumberContext> {};

// A 300 x 250 list at the canvas's corner: cells 100 high, 10 apart, 20 padding at the top and
// 30 at the bottom, so cell i starts 20 + 110 i below the top and ten items make 1140 units.
class RecyclingScrollViewTest : public UIScreenTest {
  protected:
    RecyclingScrollViewTest() {
        g_updates.clear();
        TypeRegistry::Global().Class<NumberCell>("Tests.NumberCell").Base<ScrollRectCellBase>();
        Screen::SetResolution(400, 600);
        canvas = MakeCanvas("Canvas");
        cellTemplate = RectTransform::CreateUIObject("Cell", canvas);
        cellTemplate->AddComponent<NumberCell>();
        auto* face = MakeRect("Face", cellTemplate, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        face->AddComponent<Image>();
        cellTemplate->SetActive(false);
        auto* go = MakePixelRect("List", canvas, 0, 0, 300, 250);
        list = go->AddComponent<NumberList>();
        list->SetCellTemplate(cellTemplate);
        list->m_CellSize = 100;
        list->m_Spacing = 10;
        list->m_PaddingHead = 20;
        list->m_PaddingTail = 30;
        scroller = list->scroller();
        scroller->m_MovementType = Scroller::MovementType::Clamped;
        scroller->m_Inertia = false;
        list->UpdateContents({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    // The items the cells in view show, in index order, and their anchored heights.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (auto* c : list->visibleCells()) out.push_back(static_cast<NumberCell*>(c)->shown);
        return out;
    }
    std::vector<float> Heights() const {
        std::vector<float> out;
        for (auto* c : list->visibleCells())
            out.push_back(RectTransform::Of(c->gameObject())->anchoredPosition().y);
        return out;
    }
    float YOf(int index) const {
        auto* c = list->CellForIndex(index);
        return c ? RectTransform::Of(c->gameObject())->anchoredPosition().y : 1e9f;
    }

    GameObject* canvas = nullptr;
    GameObject* cellTemplate = nullptr;
    NumberList* list = nullptr;
    Scroller* scroller = nullptr;
};

TEST_F(RecyclingScrollViewTest, CellsArePlacedBySizePaddingAndSpacingAndOnlyThoseInViewExist) {
    // 20..120, 130..230 and 240..340 reach into the 250 high viewport; 350.. does not.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Heights(), (std::vector<float>{-20, -130, -240}));
    EXPECT_EQ(list->cellCount(), 3);
    EXPECT_FLOAT_EQ(list->contentLength(), 1140.0f);
    // Cells span the viewport's width from its top edge.
    auto* rect = RectTransform::Of(list->CellForIndex(1)->gameObject());
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{0, 100}));
    // The scroller counts strides of 110 units; 890 units are hidden.
    EXPECT_FLOAT_EQ(scroller->viewportSize(), 250.0f);
    EXPECT_FLOAT_EQ(scroller->unitLength(), 110.0f);
    EXPECT_FLOAT_EQ(scroller->maxPosition(), 890.0f / 110.0f);
    // Padding changes lay the list out again.
    list->SetPaddingHead(0);
    EXPECT_EQ(Heights(), (std::vector<float>{0, -110, -220}));
}

TEST_F(RecyclingScrollViewTest, ScrolledCellsAreReusedAndHandedOnlyItemsTheyDidNotShow) {
    ASSERT_EQ(g_updates.size(), 3u);
    const void* firstCell = list->CellForIndex(0);
    scroller->SetPosition(1.0f);  // 110 scrolled: cells 0..3
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Heights(), (std::vector<float>{90, -20, -130, -240}));
    // On the screen: the viewport's top is at 250, so cell 1 (130..230 of the content, 110
    // scrolled) covers 130..230 from the bottom.
    const Rect onScreen =
        UILayout::ScreenRectOf(*RectTransform::Of(list->CellForIndex(1)->gameObject()));
    EXPECT_EQ(onScreen, (Rect{0, 130, 300, 100}));
    scroller->SetPosition(2.0f);  // 220 scrolled: cell 0 left, 4 came in on its cell
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list->cellCount(), 4);
    EXPECT_EQ(list->CellForIndex(4), firstCell);
    ASSERT_EQ(g_updates.size(), 5u);
    EXPECT_EQ(g_updates[4], (std::pair<const void*, int>{firstCell, 4}));
    scroller->SetPosition(1.5f);  // 165 scrolled: 1..3, one cell parked with item 4
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
    scroller->SetPosition(2.0f);  // item 4 comes back to the cell that still holds it
    EXPECT_EQ(g_updates.size(), 5u);
    EXPECT_EQ(list->CellForIndex(4), firstCell);
    // New items, or a refresh, hand every cell in view its item again.
    list->Refresh();
    EXPECT_EQ(g_updates.size(), 9u);
    list->UpdateContents({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    EXPECT_EQ(Shown(), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(list->cellCount(), 4);
    // Every cell got the list's context.
    list->context().selected = 3;
    EXPECT_EQ(static_cast<NumberCell*>(list->CellForIndex(3))->context()->selected, 3);
}

struct JumpCase {
    int index;
    float alignment;
    float position;  // strides
    float cellY;     // anchored height of the cell jumped to
};

TEST_F(RecyclingScrollViewTest, AJumpPutsTheCellAtItsAlignmentWithinTheBounds) {
    const JumpCase cases[] = {
        {5, 0.0f, 570.0f / 110, 0},                    // its top edge at the top
        {5, 1.0f, 420.0f / 110, -150},                 // its bottom edge at the bottom
        {5, 0.5f, 495.0f / 110, -75},                  // centred
        {9, 0.0f, 890.0f / 110, -120},                 // as far as the list goes
        {0, 1.0f, 0.0f, -20},                          // not before the start
        {2, 7.0f, 240.0f / 110 - 150.0f / 110, -150},  // alignment kept within 0..1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.alignment);
        EXPECT_TRUE(list->JumpTo(c.index, c.alignment));
        EXPECT_FLOAT_EQ(scroller->position(), c.position);
        EXPECT_NEAR(YOf(c.index), c.cellY, 1e-3);
    }
}

TEST_F(RecyclingScrollViewTest, AnAnimatedScrollEasesToTheIndexAndCompletesOnArrival) {
    std::vector<float> seen;
    scroller->OnValueChanged([&](float p) { seen.push_back(p); });
    int done = 0;
    ASSERT_TRUE(list->ScrollTo(
        5, 1.0f, [](float t) { return t * t; }, 0.0f, [&] { ++done; }));
    E().StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 570.0f / 110 * 0.25f);  // half the time, a quarter
    EXPECT_EQ(done, 0);
    E().StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 570.0f / 110);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(YOf(5), 0.0f);
    EXPECT_EQ(seen.size(), 4u);
    E().StepFrames(2, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RecyclingScrollViewTest, AnIndexPastTheEndOrAnEmptyListIsLoggedAndNothingMoves) {
    scroller->SetPosition(1.0f);
    EXPECT_FALSE(list->JumpTo(10, 0));
    EXPECT_FALSE(list->ScrollTo(-1, 0.5f, {}, 0));
    EXPECT_EQ(log.sink->Count("JumpTo: index 10 is outside the 10 items of 'List'; nothing moves"),
              1u);
    EXPECT_EQ(log.sink->Count("ScrollTo: index -1 is outside the 10 items of 'List'"), 1u);
    E().StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(scroller->position(), 1.0f);
    list->UpdateContents({});
    EXPECT_TRUE(list->visibleCells().empty());
    EXPECT_FLOAT_EQ(scroller->position(), 0.0f);  // pulled back inside the empty list's bounds
    EXPECT_FALSE(list->JumpTo(0, 0));
    EXPECT_EQ(log.sink->Count("index 0 is outside the 0 items of 'List'"), 1u);
}

TEST_F(RecyclingScrollViewTest, AListWithoutAUsableTemplateLogsOnceAndShowsNoCells) {
    auto* bare = RectTransform::CreateUIObject("Bare", canvas);
    auto* plain = MakePixelRect("Plain", canvas, 0, 0, 300, 250)->AddComponent<NumberList>();
    plain->SetCellTemplate(bare);
    plain->UpdateContents({1, 2, 3});
    plain->Refresh();
    EXPECT_EQ(log.sink->Count("the cell template 'Bare' has no scroll view cell"), 1u);
    EXPECT_TRUE(plain->visibleCells().empty());
    auto* none = MakePixelRect("None", canvas, 0, 0, 300, 250)->AddComponent<NumberList>();
    none->UpdateContents({1});
    EXPECT_EQ(log.sink->Count("Scroll view 'None' has no cell template"), 1u);
    EXPECT_TRUE(none->visibleCells().empty());
    EXPECT_TRUE(none->JumpTo(0, 0));
}

// A cell type registered without a factory is left out of copies: the view must not make a copy
// at every layout and keep none of them.
class UnmadeCell : public ScrollRectCell<int, NumberContext> {
  public:
    void UpdateContent(const int&) override {}
};

TEST_F(RecyclingScrollViewTest, ATemplateWhoseCellCannotBeCopiedMakesOneCopyAndLogsOnce) {
    auto* unmade = RectTransform::CreateUIObject("Unmade", canvas);
    unmade->AddComponent<UnmadeCell>();
    unmade->SetActive(false);
    auto* go = MakePixelRect("Broken", canvas, 0, 0, 300, 250);
    auto* broken = go->AddComponent<NumberList>();
    broken->SetCellTemplate(unmade);
    for (int i = 0; i < 5; ++i) {
        broken->UpdateContents({1, 2, 3});
        E().StepFrames(1, 1.0f / 60.0f);
    }
    EXPECT_TRUE(broken->visibleCells().empty());
    EXPECT_EQ(log.sink->Count("come out without their scroll view cell"), 1u);
    EXPECT_EQ(go->transform()->childCount(), 0) << "the copy that lost its cell is gone";
}

TEST_F(RecyclingScrollViewTest, ACopyOfAListKeepsItsLayoutFieldsTemplateAndScrollerSettings) {
    TypeRegistry::Global().Class<NumberList>("Tests.NumberList").Base<RecyclingListView>();
    scroller->m_ScrollDirection = Scroller::ScrollDirection::Horizontal;
    scroller->m_DecelerationRate = 0.5f;
    GameObject* copy = E().Instantiate(*list->gameObject(), canvas);
    auto* copied = copy->GetComponent<NumberList>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->cellSize(), 100.0f);
    EXPECT_FLOAT_EQ(copied->spacing(), 10.0f);
    EXPECT_FLOAT_EQ(copied->paddingHead(), 20.0f);
    EXPECT_FLOAT_EQ(copied->paddingTail(), 30.0f);
    EXPECT_EQ(copied->cellTemplate(), cellTemplate);
    // Its scroller is the copy's own, with the settings of the original.
    Scroller* own = copied->scroller();
    EXPECT_EQ(own->gameObject(), copy);
    EXPECT_EQ(own->m_ScrollDirection, Scroller::ScrollDirection::Horizontal);
    EXPECT_FLOAT_EQ(own->m_DecelerationRate, 0.5f);
}

TEST_F(RecyclingScrollViewTest, AHorizontalListLaysCellsOutFromItsLeftEdge) {
    scroller->m_ScrollDirection = Scroller::ScrollDirection::Horizontal;
    RectTransform::Of(list->gameObject())->SetSizeDelta({250, 300});
    list->Relayout();
    std::vector<float> xs;
    for (auto* c : list->visibleCells())
        xs.push_back(RectTransform::Of(c->gameObject())->anchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{20, 130, 240}));
    EXPECT_EQ(RectTransform::Of(list->CellForIndex(0)->gameObject())->sizeDelta(),
              (Vector2{100, 0}));
}

TEST_F(RecyclingScrollViewTest, ADragThroughTheEventSystemScrollsTheListWithTheFinger) {
    auto* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    E().Step(0.1f);
    Input::TouchDown(0, {150, 200});
    E().Step(0.1f);
    Input::TouchMove(0, {150, 220});  // the drag begins here
    E().Step(0.1f);
    Input::TouchMove(0, {150, 330});  // one stride up
    E().Step(0.1f);
    Input::TouchUp(0);
    E().Step(0.1f);
    EXPECT_FLOAT_EQ(scroller->position(), 1.0f);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
