/*
 * Checks the life of overlay pages: how they take a slot, share unique elements, replay, leave and
 * answer queries. A slot is keyed by the page's state name, or by the page name with the prefix
 * vp_ when it has no state, so two pages of one state compete for one slot. The tests start the
 * controller, request shows and leaves, let frames of 0.1 s pass, then compare slot names, element
 * state, log lines and the recorded trace. Several make a second request before the first has
 * finished, because the stepwise routines can then act on each other's slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PageFlowFixture.h"
#include "engine/ui/Selectable.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// SetUp builds the page data but does not start the controller. Each test does that itself, so it
// can first change templates or add pages.
class OverlayPages : public PageFlowTest {
  protected:
    // Full page Home (state Lobby). Overlays Confirm and Info share the state slot Popup and the
    // unique element Frame; Help is a stateless overlay.
    void SetUp() override {
        data = MakeData();
        AddState(*data, "Lobby");
        popup = AddState(*data, "Popup");
        home = AddPage(*data, "Home", "Lobby");
        AddItem(*home, MakeScreen("Banner"));
        confirm = Overlay("Confirm", "Popup");
        info = Overlay("Info", "Popup");
        help = Overlay("Help", "");
        frameTemplate = MakeScreen("Frame", true);
        // The same template object goes into Confirm and Info, which is what makes both pages use
        // one live Frame element.
        AddItem(*confirm, frameTemplate);
        AddItem(*confirm, MakeScreen("Yes"));
        AddItem(*info, frameTemplate);
        AddItem(*info, MakeScreen("Text"));
        AddItem(*help, MakeScreen("Tip"));
    }
    // Adds a page and turns it into an overlay; the show and leave calls below expect that page
    // type.
    std::shared_ptr<ViewPage> Overlay(const std::string& name, const std::string& state) {
        auto p = AddPage(*data, name, state);
        p->viewPageType = ViewPage::ViewPageType::Overlay;
        return p;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::shared_ptr<ViewSystemSaveData> data;
    std::shared_ptr<ViewState> popup;
    std::shared_ptr<ViewPage> home, confirm, info, help;
    engine::GameObject* frameTemplate = nullptr;
};

TEST_F(OverlayPages, ShowingAnotherPageOfTheSameStateTakesOverTheSlot) {
    Start(data);
    controller->ShowOverlayViewPage("Confirm");
    RunFrames(5);
    auto* frameElement = ui.FindElement("Confirm", "Frame");
    auto* yes = ui.FindElement("Confirm", "Yes");
    ASSERT_NE(yes, nullptr);
    // Empties the trace, so the lines of Confirm's show cannot satisfy the checks on Info's.
    TakeTrace();

    controller->ShowOverlayViewPage("Info");
    RunFrames(5);
    auto t = TakeTrace();
    EXPECT_THAT(t, Contains(HasSubstr("Yes:OnChangePage(false)")));
    EXPECT_THAT(t, Not(Contains(HasSubstr("Frame:OnChangePage(false)"))));
    EXPECT_THAT(t, Contains(HasSubstr("Text:OnChangePage(true)")));
    EXPECT_THAT(t, Contains(HasSubstr("OverlayShow Info")));
    // The unique Frame passes from one page to the other: it is the same object, still shown, and
    // was never told that it leaves. Yes belongs to Confirm alone and does leave.
    EXPECT_EQ(ui.FindElement("Info", "Frame"), frameElement);
    EXPECT_TRUE(frameElement->IsShowed());
    EXPECT_FALSE(yes->IsShowed());
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("Popup"));
    EXPECT_FALSE(controller->IsOverPageLive("Confirm"));
    // Starts with a value that is no page name, to prove that the call writes it.
    std::string liveName = "x";
    EXPECT_TRUE(controller->IsOverPageStateLive("Popup", liveName));
    EXPECT_EQ(liveName, "Info");
}

TEST_F(OverlayPages, ShowingIntoAStateSlotWhosePageIsStillLeavingKeepsTheNewPagesSlot) {
    Start(data);
    controller->ShowOverlayViewPage("Confirm");
    RunFrames(5);
    bool leaveCompleted = false;
    ASSERT_NE(controller->LeaveOverlayViewPage("Confirm", 0.4f, [&] { leaveCompleted = true; }),
              nullptr);
    // No frame runs between the two calls, so Info claims the slot Popup while Confirm's leave
    // still has it in hand.
    ASSERT_NE(controller->ShowOverlayViewPage("Info"), nullptr);
    RunFrames(10);

    // The leave was stopped before it could remove the slot that Info now holds.
    EXPECT_FALSE(leaveCompleted);
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("Popup"));
    EXPECT_TRUE(controller->IsOverPageLive("Info"));
    EXPECT_FALSE(controller->IsOverlayTransition());
    EXPECT_TRUE(ui.StateOf("Info", "Text").showed);
    EXPECT_TRUE(ui.StateOf("Info", "Frame").showed);
    EXPECT_FALSE(ui.StateOf("Confirm", "Yes").showed);

    // The slot still leaves normally afterwards.
    controller->LeaveOverlayViewPage("Info");
    RunFrames(10);
    EXPECT_FALSE(controller->HasOverlayPageLive());
}

TEST_F(OverlayPages, ALeaveOfAnOverlayWithoutASlotDoesNotRemoveASlotShownMeanwhile) {
    Start(data);
    // Help holds no slot: the leave runs on a record made for the occasion.
    ASSERT_NE(controller->LeaveOverlayViewPage("Help"), nullptr);
    // The show creates Help's slot while the leave is still running. When that leave ends it must
    // not remove the slot by name, because the slot belongs to another record.
    ASSERT_NE(controller->ShowOverlayViewPage("Help"), nullptr);
    RunFrames(10);
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("vp_Help"));
    EXPECT_TRUE(ui.StateOf("Help", "Tip").showed);
}

TEST_F(OverlayPages, AShowIntoASlotThatLeaveAllIsSendingAwayStopsThatLeave) {
    Start(data);
    controller->ShowOverlayViewPage("Help");
    controller->ShowOverlayViewPage("Confirm");
    RunFrames(5);
    controller->TryLeaveAllOverlayPage();
    // Help is shown again before a frame has passed, so its leave cannot have finished. Stopping
    // that leave must not stop Confirm's, which still goes through.
    ASSERT_NE(controller->ShowOverlayViewPage("Help", true), nullptr);
    RunFrames(10);
    // Confirm's slot is gone; Help's, shown again, stays.
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("vp_Help"));
    EXPECT_TRUE(ui.StateOf("Help", "Tip").showed);
}

TEST_F(OverlayPages, SlotKeysAreStateNamesOrThePrefixedPageName) {
    Start(data);
    controller->ShowOverlayViewPage("Info");
    controller->ShowOverlayViewPage("Help");
    RunFrames(3);
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("Popup", "vp_Help"));
    // The call through the base pointer runs the base version, which takes the raw slot key. The
    // controller's own version takes the page name, so "Help" is live for one and unknown to the
    // other.
    ViewControllerBase* base = controller;
    EXPECT_FALSE(base->IsOverPageLive("Help"));
    EXPECT_TRUE(base->IsOverPageLive("vp_Help"));
    EXPECT_TRUE(controller->IsOverPageLive("Help"));
    EXPECT_TRUE(controller->HasOverlayPageLive());
}

TEST_F(OverlayPages, ShowingALiveStatelessOverlayAgainReplaysOnlyWithTheReplayFlag) {
    Start(data);
    controller->ShowOverlayViewPage("Help");
    RunFrames(5);
    TakeTrace();

    EXPECT_EQ(controller->ShowOverlayViewPage("Help"), nullptr);
    EXPECT_EQ(
        CountLog("The Overlay page Help is in already exsit, ignore the ShowOverlayViewPage call.",
                 engine::LogLevel::Error),
        1u);

    auto* tip = ui.FindElement("Help", "Tip");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(controller->ShowOverlayViewPage("Help", true), nullptr);
    RunFrames(5);
    auto t = TakeTrace();
    // A replay on a stateless overlay does not send the element through a page change; it starts
    // its show again. The count below makes sure that this happens exactly once.
    EXPECT_THAT(t, Not(Contains(HasSubstr("Tip:OnChangePage"))));
    EXPECT_THAT(t, Contains(HasSubstr("OverlayShow Help")));
    // The element that is up replays its show; no second one is made beside it.
    EXPECT_EQ(ui.FindElement("Help", "Tip"), tip);
    EXPECT_TRUE(tip->IsShowed());
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [](const std::string& line) {
                                return line.find("Tip:OnStartShow") != std::string::npos;
                            }),
              1);
}

// A page of a state slot shown again with the replay flag while it is up: its items keep their
// live elements, placed again where they stand.
TEST_F(OverlayPages, ReplayingTheLivePageOfAStateSlotShowsItsLiveElementsAgain) {
    Start(data);
    controller->ShowOverlayViewPage("Confirm");
    RunFrames(5);
    auto* yes = ui.FindElement("Confirm", "Yes");
    auto* frame = ui.FindElement("Confirm", "Frame");
    ASSERT_NE(yes, nullptr);
    TakeTrace();

    ASSERT_NE(controller->ShowOverlayViewPage("Confirm", true), nullptr);
    RunFrames(5);
    auto t = TakeTrace();
    EXPECT_EQ(ui.FindElement("Confirm", "Yes"), yes);
    EXPECT_EQ(ui.FindElement("Confirm", "Frame"), frame);
    EXPECT_TRUE(yes->IsShowed());
    // Unlike the stateless case, a replay in a state slot does send OnChangePage(true) to the live
    // element, but without a leave before it.
    EXPECT_THAT(t, Contains(HasSubstr("Yes:OnChangePage(true)")));
    EXPECT_THAT(t, Not(Contains(HasSubstr("Yes:OnStartLeave"))));
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("Popup"));

    // It leaves as one page: nothing of it stays up.
    controller->LeaveOverlayViewPage("Confirm");
    RunFrames(30);
    EXPECT_FALSE(controller->HasOverlayPageLive());
    EXPECT_FALSE(yes->IsShowed());
    EXPECT_FALSE(yes->gameObject()->activeSelf());
}

TEST_F(OverlayPages, AnUnguardedLeaveDuringTheShowRemovesTheSlotWhileTheShowStillCompletes) {
    Start(data);
    bool showCompleted = false, leaveCompleted = false;
    // The show has run no frame beyond this call when the leave is requested. With the arguments
    // left at their defaults the leave is not refused, and both routines run to their callbacks.
    controller->ShowOverlayViewPage("Help", false, nullptr, nullptr, [&] { showCompleted = true; });
    ASSERT_NE(controller->LeaveOverlayViewPage("Help", 0.4f, [&] { leaveCompleted = true; }),
              nullptr);
    RunFrames(10);
    EXPECT_TRUE(showCompleted);
    EXPECT_TRUE(leaveCompleted);
    EXPECT_FALSE(controller->HasOverlayPageLive());
}

TEST_F(OverlayPages, ALeavingOverlayCountsAsLiveOnlyWhenLeavingPagesAreIncluded) {
    auto* slowTip = help->viewPageItems[0]->viewElement();
    slowTip->transition = ViewElement::TransitionType::CanvasGroupAlpha;
    // Set on the template before Start. A fade of 0.55 s spans several frames, so the page is
    // still leaving after the single frame below.
    slowTip->canvasOutTime = 0.55f;
    Start(data);
    controller->ShowOverlayViewPage("Help");
    RunFrames(5);
    controller->LeaveOverlayViewPage("Help");
    Frame();
    // The second argument decides whether a leaving page counts. HasOverlayPageLive takes the slot
    // as live until the leave has removed it.
    EXPECT_FALSE(controller->IsOverPageLive("Help", false));
    EXPECT_TRUE(controller->IsOverPageLive("Help", true));
    EXPECT_TRUE(controller->HasOverlayPageLive());
    RunFrames(10);
    EXPECT_FALSE(controller->HasOverlayPageLive());
    EXPECT_FALSE(controller->IsOverPageLive("Help", true));
}

TEST_F(OverlayPages, TheShowWaitIsTheClampedInDurationPlusTheLargestDelay) {
    auto* tip = help->viewPageItems[0]->viewElement();
    tip->transition = ViewElement::TransitionType::CanvasGroupAlpha;
    // Longer than the 1 s to which the wait is clamped, so an unclamped duration would give a
    // larger frame count.
    tip->canvasInTime = 1.5f;
    help->viewPageItems[0]->delayIn = 0.15f;
    Start(data);
    const int start = frame;
    int completedAt = -1;
    int changedAt = -1;
    controller->ShowOverlayViewPage(
        "Help", false, nullptr, [&] { changedAt = frame; }, [&] { completedAt = frame; });
    RunFrames(30);
    // 1 s (clamped) + 0.15 s after the show's second step: 12 frames of 0.1 s.
    ASSERT_GE(changedAt, start);
    // 1 + 0.15 = 1.15 s is 11.5 frames, and a wait can end only on a whole frame, so 12. Counting
    // from changedAt leaves out the frames before the wait began.
    EXPECT_EQ(completedAt - changedAt, 12);
}

TEST_F(OverlayPages, LeavingAnOverlayHandsASharedUniqueElementBackToTheOverlayBelow) {
    auto x = Overlay("X", "");
    auto y = Overlay("Y", "");
    // The sort orders put Y above X, which makes X the overlay below when Y leaves.
    x->canvasSortOrder = 10;
    y->canvasSortOrder = 20;
    auto* badge = MakeScreen("Badge", true);
    AddItem(*x, badge);
    AddItem(*y, badge);
    AddItem(*y, MakeScreen("Extra"));
    Start(data);
    controller->ShowOverlayViewPage("X");
    RunFrames(5);
    // Kept before Y is shown, because Y then moves the one Badge under a parent of its own.
    auto* xParent = x->viewPageItems[0]->runtimeParent.Get();
    ASSERT_NE(xParent, nullptr);
    controller->ShowOverlayViewPage("Y");
    RunFrames(5);
    auto* element = ui.FindElement("Y", "Badge");
    ASSERT_NE(element, nullptr);
    EXPECT_NE(element->transform()->parent(), xParent);
    TakeTrace();

    controller->LeaveOverlayViewPage("Y");
    RunFrames(10);
    auto t = TakeTrace();
    EXPECT_EQ(element->transform()->parent(), xParent);
    EXPECT_TRUE(element->IsShowed());
    EXPECT_THAT(t, Contains(HasSubstr("Extra:OnChangePage(false)")));
    // Badge goes back to X instead of leaving, so it stays shown and gets no leave call. Extra
    // belongs to Y alone and is sent away.
    EXPECT_THAT(t, Not(Contains(HasSubstr("Badge:OnChangePage(false)"))));
    EXPECT_EQ(CountLog("ViewElement : BadgeTry to back to origin Transfrom parent : " +
                           xParent->gameObject()->GetName(),
                       engine::LogLevel::Warning),
              1u);
}

TEST_F(OverlayPages, DuringAFullPageChangeTheSharedUniqueElementLeavesWithTheOverlay) {
    auto x = Overlay("X", "");
    auto y = Overlay("Y", "");
    x->canvasSortOrder = 10;
    y->canvasSortOrder = 20;
    auto* badge = MakeScreen("Badge", true);
    AddItem(*x, badge);
    AddItem(*y, badge);
    // The 1 s wait keeps the change to Home in progress while Y leaves. This is the condition that
    // turns off the handing back of Badge to X.
    home->viewPageTransitionTimingType = ViewPage::ViewPageTransitionTimingType::Custom;
    home->customPageTransitionWaitTime = 1.0f;
    Start(data);
    controller->ShowOverlayViewPage("X");
    controller->ShowOverlayViewPage("Y");
    RunFrames(5);
    TakeTrace();
    controller->ChangePage("Home");
    ASSERT_TRUE(controller->IsPageTransition());
    controller->LeaveOverlayViewPage("Y");
    // No frame runs after the leave call, so Badge is told to leave within the call itself.
    EXPECT_THAT(TakeTrace(), Contains(HasSubstr("Badge:OnChangePage(false)")));
}

TEST_F(OverlayPages, LeavingAnOverlayThatIsNotLiveStillRunsALeaveAndKeepsTheMap) {
    Start(data);
    controller->ShowOverlayViewPage("Info");
    RunFrames(3);
    bool completed = false;
    // Help holds no slot, yet the call still gives a routine that runs to its callback, so a
    // caller waiting for the completion is not left hanging. Popup's slot is untouched.
    auto routine = controller->LeaveOverlayViewPage("Help", 0.4f, [&] { completed = true; });
    ASSERT_NE(routine, nullptr);
    RunFrames(5);
    EXPECT_TRUE(completed);
    EXPECT_EQ(CountLog("No live overlay viewPage of name: Help found, try to fix.",
                       engine::LogLevel::Error),
              1u);
    EXPECT_THAT(controller->GetCurrentOverpageNames(), ElementsAre("Popup"));
}

TEST_F(OverlayPages, UnknownNamesAreRefusedByShowAndLeave) {
    Start(data);
    EXPECT_EQ(controller->ShowOverlayViewPage("Nope"), nullptr);
    EXPECT_EQ(controller->LeaveOverlayViewPage("Nope"), nullptr);
    // One error from the show and one from the leave; both calls log the same text.
    EXPECT_EQ(CountLog("No overlay viewPage match the name: Nope  found", engine::LogLevel::Error),
              2u);
}

TEST_F(OverlayPages, LeaveAllSendsEverySlotAwayWithoutTransitions) {
    auto solo = Overlay("Solo", "");
    AddItem(*solo, MakeScreen("Alone"));
    Start(data);
    controller->ShowOverlayViewPage("Info");
    controller->ShowOverlayViewPage("Help");
    controller->ShowOverlayViewPage("Solo");
    RunFrames(5);
    // Three slots from three pages: Popup for Info, and one prefixed name each for Help and Solo.
    ASSERT_EQ(controller->GetCurrentOverpageNames().size(), 3u);
    controller->TryLeaveAllOverlayPage();
    EXPECT_EQ(CountLog("TryLeaveAllOverlayPage", engine::LogLevel::Info), 1u);
    RunFrames(12);
    EXPECT_TRUE(controller->GetCurrentOverpageNames().empty());
    EXPECT_FALSE(ui.StateOf("Solo", "Alone").showed);
}

TEST_F(OverlayPages, AFullPageNameOfAnOverlayIsRedirectedToTheOverlayShow) {
    Start(data);
    // ChangePage hands the request on to the overlay show and answers with a routine that is
    // already done, so waiting on it does not wait for the overlay. No page transition starts and
    // currentViewPage stays null, but nextViewPage is set to the overlay.
    auto routine = controller->ChangePage("Help");
    ASSERT_NE(routine, nullptr);
    EXPECT_TRUE(routine->IsDone());
    EXPECT_FALSE(controller->IsPageTransition());
    RunFrames(5);
    EXPECT_TRUE(controller->IsOverPageLive("Help"));
    EXPECT_EQ(controller->currentViewPage, nullptr);
    EXPECT_EQ(controller->nextViewPage, help);
    EXPECT_EQ(
        CountLog("To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method",
                 engine::LogLevel::Warning),
        1u);
}

TEST_F(OverlayPages, QueriesBeforeTheControllerIsReadyWarnAndAnswerFalse) {
    // This controller is not brought to the ready state. Each query then warns and answers false,
    // so asking twice gives two log lines.
    controller = MakeController(data, false);
    EXPECT_FALSE(controller->IsOverPageLive("Help"));
    EXPECT_FALSE(controller->IsOverPageLive("Help"));
    EXPECT_EQ(
        CountLog(
            "ViewController is not ready ignore the call and will always return false until ready.",
            engine::LogLevel::Warning),
        2u);
}

TEST_F(OverlayPages, GuardedRequestsAgainstASlotInTransitionAreRefused) {
    Start(data);
    ASSERT_TRUE(ViewControllerBase::builtInClickProtection);
    controller->ShowOverlayViewPage("Help");
    // The query itself logs which slot is in transition. No frame has run since the show, so
    // vp_Help still is.
    EXPECT_TRUE(controller->IsOverlayTransition());
    EXPECT_EQ(
        CountLog("Overlay is Transition Due to vp_Helpis Transition", engine::LogLevel::Warning),
        1u);
    // The replay flag alone would let the call through; the last argument asks for the transition
    // check, which refuses it.
    EXPECT_EQ(controller->ShowOverlayViewPage("Help", true, nullptr, nullptr, nullptr, false, true),
              nullptr);
    EXPECT_EQ(CountLog("The Overlay page with same state Help is in Transition, ignore the "
                       "ShowOverlayViewPage call.",
                       engine::LogLevel::Error),
              1u);
    // The sixth argument turns on the transition check. The last one chooses what happens when it
    // finds a transition: false refuses the leave, and true, as in the next call, lets it wait for
    // the show to end.
    EXPECT_EQ(controller->LeaveOverlayViewPage("Help", 0.4f, nullptr, false, false, true, false),
              nullptr);
    EXPECT_EQ(
        CountLog("The Overlay page Help is in Transition, ignore the LeaveOverlayViewPage call.",
                 engine::LogLevel::Error),
        1u);
    // Waiting for the show instead of being refused.
    bool left = false;
    ASSERT_NE(controller->LeaveOverlayViewPage(
                  "Help", 0.4f, [&] { left = true; }, false, false, true, true),
              nullptr);
    EXPECT_EQ(CountLog("Leave Overlay Page wait for pervious page", engine::LogLevel::Info), 1u);
    // Ten frames cover the rest of the show and the leave that waits behind it.
    RunFrames(10);
    EXPECT_TRUE(left);
    EXPECT_FALSE(controller->IsOverlayTransition());
    EXPECT_FALSE(controller->HasOverlayPageLive());
}

TEST_F(OverlayPages, NavigationSetUpAppliesItemAndStateRecords) {
    // Works on the template before Start, so that the element shown on the page has the Go child
    // with its button.
    auto* t = home->viewPageItems[0]->viewElementObject.Get();
    auto* go = engine::GameObject::CreateChild("Go", t);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Button>();
    ViewElementNavigationData vertical;
    // The path is relative to the item's element, and the component type is given by its
    // registered name.
    vertical.targetTransformPath = "Go";
    vertical.targetComponentType = "Engine.UI.Button";
    vertical.mode = engine::Navigation::Mode::Vertical;
    home->viewPageItems[0]->navigationDatas.push_back(vertical);
    Start(data);
    controller->ChangePage("Home");
    for (int i = 0; i < 5; ++i) Frame();
    auto* button = ui.Find("Home", "Banner", "Go")->GetComponent<engine::Button>();
    EXPECT_EQ(button->navigation().mode,
              engine::Navigation::Mode::Automatic);  // not applied by the page flow
    // Navigation records need this separate call after the page is up.
    // DisableCurrentPageNavigation then overrides the applied mode with None.
    controller->SetUpNavigationOnViewPage(*home);
    EXPECT_EQ(button->navigation().mode, engine::Navigation::Mode::Vertical);
    controller->DisableCurrentPageNavigation();
    EXPECT_EQ(button->navigation().mode, engine::Navigation::Mode::None);
}

}  // namespace
}  // namespace viewsystem_test
