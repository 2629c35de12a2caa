/*
 * Drives the controller through full page changes frame by frame and compares the recorded trace
 * of events, element hooks and callbacks with what is expected. SetUp prepares save data, a test
 * may add pages and items, and Start then hands the data to a controller. After that a test calls
 * ChangePage, lets the frames run until idle and looks at the trace, the log, the live elements
 * and the pool. TakeTrace also empties the trace, so calling it between two changes drops the
 * entries of the first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "viewsystem/ViewElementRuntimePool.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using testing::ElementsAre;

class FullPageChange : public PageFlowTest {
  protected:
    // Lobby state: pages Home and Shop; Store state: page Store. Home holds Banner, Shop holds
    // Deal, Store holds Cart; the Lobby state holds Bar.
    void SetUp() override {
        // The data comes first since states and pages are added to it, and an item needs its page
        // or state to exist. Nothing is started here, so a test can still extend the data.
        data = MakeData();
        lobby = AddState(*data, "Lobby");
        store = AddState(*data, "Store");
        home = AddPage(*data, "Home", "Lobby");
        shop = AddPage(*data, "Shop", "Lobby");
        storePage = AddPage(*data, "Store", "Store");
        AddItem(*home, MakeScreen("Banner"));
        AddItem(*shop, MakeScreen("Deal"));
        AddItem(*storePage, MakeScreen("Cart"));
        AddItem(*lobby, MakeScreen("Bar"));
    }

    // Kept to compare with the controller's current page and state by address, and to change a
    // page's settings after the start.
    std::shared_ptr<ViewSystemSaveData> data;
    std::shared_ptr<ViewState> lobby, store;
    std::shared_ptr<ViewPage> home, shop, storePage;
};

TEST_F(FullPageChange, RunsEveryStepOfTheChangeInItsFixedOrderOverTheFrames) {
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    TakeTrace();

    // Requested in frame 3, after the first change has settled. The middle callback notes the
    // length of the recycle queue at the moment it runs, which shows whether the recovery came
    // before it.
    auto routine = controller->ChangePage(
        "Store", NoteCallback("OnStart"),
        [this] {
            Note("OnChanged recycle queue " +
                 std::to_string(ViewController::runtimePool->RecycleQueueCount()));
        },
        NoteCallback("OnComplete"));
    ASSERT_NE(routine, nullptr);
    // The transition counts as running as soon as the request returns, before another frame has
    // passed.
    EXPECT_TRUE(controller->IsPageTransition());
    RunUntilIdle();
    // One frame beyond idle, so that an event raised too late would still reach the trace.
    Frame();

    // ElementsAre wants the exact list: an additional, missing or swapped entry fails, and so does
    // an entry in another frame.
    EXPECT_THAT(
        TakeTrace(),
        ElementsAre(
            "f3 PageChangeStart Home->Store", "f3 OnStart",
            // the leaves start at once, inside the request
            "f3 Banner:OnChangePage(false)", "f3 Banner:OnBeforeLeave", "f3 Banner:OnStartLeave",
            "f3 Bar:OnChangePage(false)", "f3 Bar:OnBeforeLeave", "f3 Bar:OnStartLeave",
            // after the (zero) wait, on the next frame: placements, events, changed-page hooks
            "f4 Cart:OnChangePage(true)", "f4 Cart:OnBeforeShow", "f4 Cart:OnStartShow",
            "f4 PageChange Store last Home", "f4 StateChange Store last Lobby",
            "f4 Cart:OnChangedPage",
            // the pool recovery has put the left elements back before OnChanged
            "f6 OnChanged recycle queue 0",
            // after the show wait
            "f7 PageChangeEnd Store last Home", "f7 OnComplete"));
    EXPECT_TRUE(routine->IsDone());
    EXPECT_FALSE(controller->IsPageTransition());
    EXPECT_EQ(controller->currentViewPage, storePage);
    EXPECT_EQ(controller->currentViewState, store);
    EXPECT_EQ(controller->lastViewState, lobby);
}

// Asking for the current page gives a null routine, unlike an unknown page, which gives one that
// is already done.
TEST_F(FullPageChange, RefusesTheCurrentPageWithAWarningAndRaisesNothing) {
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    TakeTrace();
    bool called = false;
    auto routine = controller->ChangePage(
        "Home", [&] { called = true; }, [&] { called = true; }, [&] { called = true; });
    RunUntilIdle();
    Frame();
    EXPECT_EQ(routine, nullptr);
    EXPECT_FALSE(called);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(
        CountLog("The ViewPage request to change is same as current ViewPage, nothing will happen!",
                 engine::LogLevel::Warning),
        1u);
}

TEST_F(FullPageChange, AnUnknownPageLogsItsErrorAndLeavesNoTransitionRunning) {
    Start(data);
    bool called = false;
    auto routine = controller->ChangePage("Nowhere", [&] { called = true; });
    // The error is found inside the request itself: a routine comes back, but it has finished
    // before the next frame.
    ASSERT_NE(routine, nullptr);
    EXPECT_TRUE(routine->IsDone());
    EXPECT_FALSE(controller->IsPageTransition());
    Frame();
    EXPECT_FALSE(called);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(CountLog("ChangePage Invoke Nowhere", engine::LogLevel::Info), 1u);
    EXPECT_EQ(CountLog("No view page match Nowhere Found", engine::LogLevel::Error), 1u);
}

TEST_F(FullPageChange, TheFirstChangeHasNoPageToLeaveNoLastPageAndNoLastState) {
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    auto t = TakeTrace();
    // The request falls in frame 1 and the placements in frame 2, the same one-frame gap as in
    // later changes.
    EXPECT_THAT(t, testing::Contains("f1 PageChangeStart none->Home"));
    EXPECT_THAT(t, testing::Contains("f2 PageChange Home last none"));
    EXPECT_THAT(t, testing::Contains("f2 StateChange Lobby last none"));
}

TEST_F(FullPageChange, WithinOneStateTheStateElementsStayAndNoStateEventFires) {
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    // Remembered before the second change so that the address can show the same instance stayed,
    // not an equal one put in its place.
    auto* bar = ui.FindElement("Lobby", "Bar");
    ASSERT_NE(bar, nullptr);
    TakeTrace();

    controller->ChangePage("Shop");
    RunUntilIdle();
    auto t = TakeTrace();
    EXPECT_EQ(ui.FindElement("Lobby", "Bar"), bar);
    EXPECT_TRUE(ui.StateOf("Lobby", "Bar").showed);
    EXPECT_THAT(t, testing::Contains(testing::HasSubstr("PageChange Shop last Home")));
    EXPECT_THAT(t, testing::Not(testing::Contains(testing::HasSubstr("StateChange"))));
    EXPECT_THAT(t, testing::Not(testing::Contains(testing::HasSubstr("Bar:OnChangePage(false)"))));
    // placed again
    EXPECT_THAT(t, testing::Contains(testing::HasSubstr("Bar:OnChangePage(true)")));
}

TEST_F(FullPageChange, AUniqueElementStaysLiveWhileACopiedOneIsReplacedByASecondInstance) {
    auto* logo = MakeScreen("Logo", true);
    auto* tile = MakeScreen("Tile");
    // The same template goes on both pages, so the controller has to decide between moving the
    // live instance and taking a second one.
    AddItem(*home, logo);
    AddItem(*shop, logo);
    AddItem(*home, tile);
    AddItem(*shop, tile);
    auto* target = MakeParent("Elsewhere");
    target->SetParent(nullptr);
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    auto* logoBefore = ui.FindElement("Home", "Logo");
    auto* tileBefore = ui.FindElement("Home", "Tile");
    ASSERT_NE(logoBefore, nullptr);
    ASSERT_NE(tileBefore, nullptr);

    controller->ChangePage("Shop");
    RunUntilIdle();
    // The unique element is the same object, now found under Shop and still shown. The tile on
    // Shop is a different object, and the old tile is hidden.
    EXPECT_EQ(ui.FindElement("Shop", "Logo"), logoBefore);
    EXPECT_TRUE(logoBefore->IsShowed());
    auto* tileAfter = ui.FindElement("Shop", "Tile");
    ASSERT_NE(tileAfter, nullptr);
    EXPECT_NE(tileAfter, tileBefore);
    EXPECT_FALSE(tileBefore->IsShowed());
}

TEST_F(FullPageChange, PlacesItemsBySortingOrderAndMakesThemTheLastSiblingsInThatOrder) {
    auto p = AddPage(*data, "Sorted", "Lobby");
    // Added in the order Two, Zero, One, so placing items as they were added would give the wrong
    // result.
    const int orders[] = {2, 0, 1};
    const char* names[] = {"Two", "Zero", "One"};
    for (int i = 0; i < 3; ++i) AddItem(*p, MakeScreen(names[i]))->sortingOrder = orders[i];
    Start(data);
    controller->ChangePage("Sorted");
    RunUntilIdle();
    std::vector<std::string> placed;
    for (auto& e : TakeTrace()) {
        // The state's Bar is placed during the same change and is left out, to compare the page's
        // own items alone.
        if (e.find("OnChangePage(true)") != std::string::npos && e.find("Bar") == std::string::npos)
            placed.push_back(e);
    }
    EXPECT_THAT(placed, ElementsAre(testing::HasSubstr("Zero"), testing::HasSubstr("One"),
                                    testing::HasSubstr("Two")));
    auto* root = p->runtimePageRoot->transform()->gameObject();
    std::vector<std::string> last;
    const auto& children = root->children();
    for (size_t i = children.size() - 4; i < children.size(); ++i)
        last.push_back(children[i]->GetName());
    // The state's Bar (order 0) follows Zero: page elements come first among equals.
    EXPECT_THAT(last, ElementsAre("Zero", "Bar", "One", "Two"));
}

// With frames of 0.1 s, no wait means the next frame, 1. Waiting for the slowest leaving element
// takes 0.85 s, which is first passed at 0.9 s, frame 9. The custom 0.45 s is passed at 0.5 s,
// frame 5.
TEST_F(FullPageChange, TheTimingTypeChoosesTheWaitBeforeThePlacements) {
    // Home's templates leave in 0.4 s and 0.85 s (clamped to 1 s).
    auto* slow = MakeScreen("Slow", false, ViewElement::TransitionType::CanvasGroupAlpha);
    ElementOf(slow)->canvasOutTime = 0.85f;
    ElementOf(home->viewPageItems[0]->viewElementObject.Get())->transition =
        ViewElement::TransitionType::CanvasGroupAlpha;
    ElementOf(home->viewPageItems[0]->viewElementObject.Get())->canvasOutTime = 0.4f;
    AddItem(*home, slow);
    struct Case {
        ViewPage::ViewPageTransitionTimingType timing;
        int framesUntilPlaced;  // of 0.1 s
    };
    const Case cases[] = {{ViewPage::ViewPageTransitionTimingType::WithPervious, 1},
                          {ViewPage::ViewPageTransitionTimingType::AfterPervious, 9},
                          {ViewPage::ViewPageTransitionTimingType::Custom, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        // One controller serves the three cases; it is started in the first round and kept.
        if (!controller) Start(data);
        controller->ChangePage("Store");
        RunUntilIdle();
        // Set on the page being entered: its timing type decides the wait, while the leave times
        // come from Home, the page being left.
        shop->viewPageTransitionTimingType = c.timing;
        shop->customPageTransitionWaitTime = 0.45f;
        controller->ChangePage("Home");
        RunUntilIdle();
        TakeTrace();
        // Read after Home has settled, so the difference below covers just the change to Shop.
        const int startFrame = frame;
        controller->ChangePage("Shop");
        RunUntilIdle();
        // Stays -1 if Deal is never placed, and the difference then matches no case.
        int placedAt = -1;
        for (auto& e : TakeTrace()) {
            if (e.find("Deal:OnChangePage(true)") != std::string::npos)
                placedAt = std::stoi(e.substr(1));
        }
        EXPECT_EQ(placedAt - startFrame, c.framesUntilPlaced);
    }
}

TEST_F(FullPageChange, APageNamingNoStateIsLoggedAndThePoolAndCurrentStateStayConsistent) {
    // Lost names a state that does not exist and holds a copy of the state's Bar template.
    auto lost = AddPage(*data, "Lost", "Nowhere");
    // Using the state's own template makes both elements share a pool, where a live element
    // returned by mistake would show up.
    AddItem(*lost, lobby->viewPageItems[0]->viewElementObject.Get());
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    auto* bar = ui.FindElement("Lobby", "Bar");
    ASSERT_NE(bar, nullptr);

    controller->ChangePage("Lost");
    RunUntilIdle();
    EXPECT_EQ(
        CountLog("The view page Lost names the view state Nowhere, which is not a known view state",
                 engine::LogLevel::Error),
        1u);
    // The state's elements have left, so no state is current any more.
    EXPECT_EQ(controller->currentViewState, nullptr);
    EXPECT_FALSE(controller->IsViewStateLive("Lobby"));
    EXPECT_TRUE(controller->currentLiveElementsInViewState.empty());

    // Goes through Lost a second time between two pages of the Lobby state, so Bar instances leave
    // and are taken again before the final check.
    controller->ChangePage("Shop");
    RunUntilIdle();
    controller->ChangePage("Lost");
    RunUntilIdle();
    controller->ChangePage("Home");
    RunUntilIdle();
    auto* lobbyBar = ui.FindElement("Lobby", "Bar");
    ASSERT_NE(lobbyBar, nullptr);
    EXPECT_TRUE(lobbyBar->IsShowed());
    EXPECT_EQ(controller->currentViewState, lobby);
    // The live state element is not also waiting in its pool, and Lost's copy is another instance.
    EXPECT_EQ(ViewController::runtimePool->WaitingCount(lobbyBar->PoolKey), 1u);
    // The item still refers to the instance it last showed, although that instance has left the
    // screen.
    auto* lostBar = lost->viewPageItems[0]->runtimeViewElement.Get();
    ASSERT_NE(lostBar, nullptr);
    EXPECT_NE(lostBar, lobbyBar);
    EXPECT_FALSE(lostBar->IsShowed());
}

}  // namespace
}  // namespace viewsystem_test
