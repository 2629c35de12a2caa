/*
 * Runs a scrolling view of seven string items and checks which cells are visible, where they sit
 * and when they are refilled. The view gives each cell a position from 0 to 1 across itself, and
 * CoverCell stores it and passes it to its Animator as the normalized time. The expected values
 * follow from position = 0.5 + (index - scroller position) x 0.2, and a cell shows while that lies
 * within 0 to 1. Tests move the scroller directly, by ScrollTo() or by simulated touches, then
 * read the cells back. The last test covers the Animator alone, whose held pose the cells depend
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UIScreenFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FreeScrollListView.h"

namespace {

using namespace engine;
using ui_screen_test::UIScreenTest;

// Counts over all cells together, so that a test can tell a cell that was merely moved from one
// that was handed a new item.
int g_contentUpdates = 0;

// A cover: holds the animator's "scroll" pose at its position across the view.
class CoverCell : public FreeScrollCell<std::string> {
  public:
    void UpdateContent(const std::string& item) override {
        ++g_contentUpdates;
        title = item;
    }
    void UpdatePosition(float p) override {
        position = p;
        // The Animator is optional; a cell without one just records its position.
        if (auto* animator = gameObject()->GetComponent<Animator>()) {
            animator->Play("scroll", -1, p);
            // With speed 0 the pose stays at p while frames pass; otherwise the clip would run on
            // from there between two scroll movements.
            animator->SetSpeed(0);
        }
    }
    std::string title;
    // Lies outside the 0 to 1 of a visible cell, so a cell that was never placed stands out.
    float position = -1;
};

// Adds nothing of its own; it gives the tests a component type for a view of strings.
class CoverFlow : public FreeScrollView<std::string> {};

// A 500 x 200 flow of seven covers, 0.2 of the view apart, the one at the scroller's position
// in the middle.
class FreeScrollViewTest : public UIScreenTest {
  protected:
    FreeScrollViewTest() {
        // Must come before UpdateContents() below, which fills the first three cells and so brings
        // the count to 3.
        g_contentUpdates = 0;
        TypeRegistry::Global().Class<CoverCell>("Tests.CoverCell").Base<FreeScrollCellBase>();
        Screen::SetResolution(600, 400);
        canvas = MakeCanvas("Canvas");
        cellTemplate =
            MakeRect("Cover", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 120}, {0, 0});
        cellTemplate->AddComponent<CoverCell>();
        MakeRect("Face", cellTemplate, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
            ->AddComponent<Image>();
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {"scroll"};
        controller->animationClips = {{"scroll", 2.0f}};
        cellTemplate->AddComponent<Animator>()->SetController(controller);
        // The template is itself a child of the canvas, so it is switched off to keep it from
        // showing as an extra cover.
        cellTemplate->SetActive(false);
        flow = MakePixelRect("Flow", canvas, 0, 0, 500, 200)->AddComponent<CoverFlow>();
        flow->SetCellTemplate(cellTemplate);
        scroller = flow->scroller();
        scroller->m_Inertia = false;
        flow->UpdateContents({"a", "b", "c", "d", "e", "f", "g"});
    }
    std::vector<float> Positions() const {
        std::vector<float> out;
        // The cast holds only for cells made from cellTemplate. A view with another template, such
        // as the plain one below, must not be read this way.
        for (auto* c : flow->visibleCells()) out.push_back(static_cast<CoverCell*>(c)->position);
        return out;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (auto* c : flow->visibleCells()) out.push_back(static_cast<CoverCell*>(c)->title);
        return out;
    }

    GameObject* canvas = nullptr;
    GameObject* cellTemplate = nullptr;
    CoverFlow* flow = nullptr;
    Scroller* scroller = nullptr;
};

// The size check leaves only this helper when it fails, which keeps the loop inside both lists;
// the calling test goes on.
void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "cell " << i;
}

TEST_F(FreeScrollViewTest, EveryCellInViewGetsItsPositionAcrossTheViewWithTheCentreAtAHalf) {
    // Position 0: a at the centre, b and c towards the far end, d past it.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "c"}));
    ExpectPositions(Positions(), {0.5f, 0.7f, 0.9f});
    // Item a is 1.25 items behind the scroller: 0.5 - 1.25 x 0.2 = 0.25. Item e would be at 1.05
    // and stays out.
    scroller->SetPosition(1.25f);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "c", "d"}));
    ExpectPositions(Positions(), {0.25f, 0.45f, 0.65f, 0.85f});
    // At the last item: d would sit at -0.1, before the head end.
    scroller->SetPosition(6.0f);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"e", "f", "g"}));
    ExpectPositions(Positions(), {0.1f, 0.3f, 0.5f});
}

TEST_F(FreeScrollViewTest, TheDefaultPlacementPutsEachCellAlongTheViewByItsPosition) {
    auto* plain =
        MakeRect("Plain", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 7});
    // The bare base class overrides nothing, so the cells show the placement that CoverCell
    // replaces with its own.
    plain->AddComponent<FreeScrollCellBase>();
    plain->SetActive(false);
    auto* other = MakePixelRect("PlainFlow", canvas, 0, 0, 500, 200)->AddComponent<CoverFlow>();
    other->SetCellTemplate(plain);
    other->UpdateContents({"a", "b", "c"});
    std::vector<float> xs;
    for (auto* c : other->visibleCells())
        xs.push_back(RectTransform::Of(c->gameObject())->anchoredPosition().x);
    // 0.5, 0.7 and 0.9 of 500 units, from the centre; the other axis is kept.
    ExpectPositions(xs, {0, 100, 200});
    EXPECT_FLOAT_EQ(RectTransform::Of(other->CellForIndex(1)->gameObject())->anchoredPosition().y,
                    7.0f);
}

TEST_F(FreeScrollViewTest, ScrollingToAnIndexTellsTheSelectionAndArrivesAfterItsDuration) {
    std::vector<int> selections;
    scroller->OnSelectionChanged([&](int i) { selections.push_back(i); });
    int arrived = 0;
    ASSERT_TRUE(flow->ScrollTo(3, 0.35f, {}, [&] { ++arrived; }));
    // The selection is told as the scroll starts, before any frame; the arrival callback waits for
    // the end.
    EXPECT_EQ(selections, (std::vector<int>{3}));
    // Three frames make 0.3 s, short of the 0.35 s asked for. The fourth passes it, and the
    // position has to stop at exactly 3 instead of overshooting.
    E().StepFrames(3, 0.1f);
    EXPECT_EQ(arrived, 0);
    EXPECT_GT(scroller->position(), 0.0f);
    EXPECT_LT(scroller->position(), 3.0f);
    E().StepFrames(1, 0.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(scroller->position(), 3.0f);
    EXPECT_NEAR(flow->PositionOf(3), 0.5f, 1e-6);
    EXPECT_NEAR(static_cast<CoverCell*>(flow->CellForIndex(4))->position, 0.7f, 1e-6);
}

TEST_F(FreeScrollViewTest, CellsAreReusedAndHandedOnlyNewItems) {
    EXPECT_EQ(g_contentUpdates, 3);
    // Item d sits at 0.5 + 2.5 x 0.2 = 1.0, and the far end still counts as in view.
    scroller->SetPosition(0.5f);  // d comes in at 1.0
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(g_contentUpdates, 4);
    // At 0.25 item d would be at 1.05. Its cell goes out of use but keeps the item, so bringing d
    // back needs no new UpdateContent() call.
    scroller->SetPosition(0.25f);  // d out again
    scroller->SetPosition(0.5f);   // and back on the cell that kept it
    EXPECT_EQ(g_contentUpdates, 4);
    scroller->SetPosition(3.0f);  // a left at 0.5 - 0.6 < 0; e, f came in
    EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c", "d", "e", "f"}));
    // Six items, a to f, have been shown on five cells, so the one that a left was used again.
    EXPECT_EQ(flow->cellCount(), 5);
}

TEST_F(FreeScrollViewTest, ADragOneCellWideMovesOneItemAndASnapLandsOnTheNearest) {
    auto* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    scroller->m_SnapEnabled = true;
    scroller->m_SnapDuration = 0.2f;
    std::vector<int> selections;
    scroller->OnSelectionChanged([&](int i) { selections.push_back(i); });
    // A step follows each touch change, so that the input module handles them one at a time.
    E().Step(0.1f);
    Input::TouchDown(0, {250, 100});  // on cover a, at the centre
    E().Step(0.1f);
    Input::TouchMove(0, {230, 100});  // the drag begins here
    E().Step(0.1f);
    // The distance counts from 230, where the drag began, and not from the touch-down at 250; the
    // first 20 units move nothing.
    Input::TouchMove(0, {130, 100});  // 100 units left: one cell of 0.2 x 500
    E().Step(0.1f);
    EXPECT_FLOAT_EQ(scroller->position(), 1.0f);
    Input::TouchMove(0, {100, 100});  // 1.3
    E().Step(0.1f);
    EXPECT_FLOAT_EQ(scroller->position(), 1.3f);
    Input::TouchUp(0);
    // Four frames of 0.1 s are more than the 0.2 s snap needs. From 1.3 the nearest item is 1, and
    // the selection is told once.
    E().StepFrames(4, 0.1f);
    EXPECT_FLOAT_EQ(scroller->position(), 1.0f);
    EXPECT_EQ(selections, (std::vector<int>{1}));
}

TEST_F(FreeScrollViewTest, AnIndexOutsideTheItemsOrAnEmptyViewIsLoggedAndNothingMoves) {
    EXPECT_FALSE(flow->ScrollTo(7, 0.35f));
    EXPECT_FALSE(flow->JumpTo(-1));
    EXPECT_EQ(log.sink->Count("index 7 is outside the 7 items of 'Flow'; nothing moves"), 1u);
    EXPECT_EQ(log.sink->Count("index -1 is outside the 7 items of 'Flow'"), 1u);
    EXPECT_FLOAT_EQ(scroller->position(), 0.0f);
    scroller->SetPosition(5.0f);
    // Position 5 is past the end of a two-item list, so it is pulled back to the last index, 1.
    // Both cells then show new titles.
    flow->UpdateContents({"x", "y"});  // the position comes back inside the two items
    EXPECT_FLOAT_EQ(scroller->position(), 1.0f);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"x", "y"}));
    flow->UpdateContents({});
    EXPECT_TRUE(flow->visibleCells().empty());
    // With no items even index 0 is outside, so the scroll is refused.
    EXPECT_FALSE(flow->ScrollTo(0, 0.35f));
    EXPECT_EQ(flow->CellForIndex(0), nullptr);
}

TEST_F(FreeScrollViewTest, ACellHoldsItsAnimatorPoseAtItsPositionWhileFramesPass) {
    scroller->SetPosition(1.25f);
    auto* animator = flow->CellForIndex(2)->gameObject()->GetComponent<Animator>();
    // Half a second at normal speed would carry the 2 s clip on by 0.25, from 0.65 to 0.9; an
    // unchanged 0.65 shows that the pose is held.
    E().StepFrames(5, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "scroll");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.65f);
    EXPECT_EQ(animator->EnterCount("scroll"), 1);
    scroller->SetPosition(2.0f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // Scrolling plays the state again at another time, yet that must not count as entering it
    // anew.
    EXPECT_EQ(animator->EnterCount("scroll"), 1);
}

struct AnimatorCase {
    const char* name;
    float start;
    float speed;
    float expected;  // after 0.5 s with a 2 s clip
};

TEST_F(UIScreenTest, AnAnimatorStatePlayedAtANormalisedTimeMovesBySpeedOrHoldsAtZero) {
    // The time moves by 0.5 s x speed / 2 s: 0.45 + 0.25 = 0.7 at speed 1 and 0.45 - 0.5 = -0.05
    // at speed -2. The last shows that the time is not stopped at 0.
    const AnimatorCase cases[] = {
        {"held", 0.45f, 0.0f, 0.45f},
        {"played", 0.45f, 1.0f, 0.7f},
        {"backwards", 0.45f, -2.0f, -0.05f},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {"scroll", "idle"};
    controller->animationClips = {{"scroll", 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* animator = GameObject::Create(c.name)->AddComponent<Animator>();
        animator->SetController(controller);
        animator->Play("scroll", -1, c.start);
        animator->SetSpeed(c.speed);
        E().StepFrames(5, 0.1f);
        EXPECT_NEAR(animator->normalizedTime(), c.expected, 1e-5);
        // A state without a clip holds its time whatever the speed.
        animator->Play("idle", 0, 0.3f);
        E().StepFrames(5, 0.1f);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.3f);
    }
    auto* animator = GameObject::Create("bad")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play("scroll", 0, 0.2f);
    // Neither the infinite time nor the unknown state may disturb what is playing: the time stays
    // at 0.2, and each request leaves one message in the log.
    animator->Play("scroll", 0, std::numeric_limits<float>::infinity());
    animator->Play("spin", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.2f);
    EXPECT_EQ(log.sink->Count("the normalized time of state scroll is not a number"), 1u);
    EXPECT_EQ(log.sink->Count("State could not be found: spin"), 1u);
}

}  // namespace
