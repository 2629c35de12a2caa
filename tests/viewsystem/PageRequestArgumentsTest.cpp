/*
 * Makes each page change twice, once through a request object and once through an argument list,
 * and expects equal traces. Every scenario plays in a FlowWorld of its own, whose Run builds the
 * pages, starts the controller, plays the scenario, lets it settle and returns the trace with the
 * pages still up. Entries carry frame numbers, so a shift in timing fails the comparison just as a
 * lost callback does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PageFlowFixture.h"
#include "viewsystem/PageChanger.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using testing::Contains;
using testing::HasSubstr;

// One controller over a small page set, made afresh for each run of a scenario: two full pages
// of one state, two overlays of their own, every screen fading in 0.3 s and out 0.2 s; the trace
// stamps every entry with its frame.
class FlowWorld : public PageFlowTest {
  public:
    using Scenario = std::function<void(FlowWorld&)>;

    // Everything the scenario left in the trace, then the pages up at its end.
    std::vector<std::string> Run(const Scenario& scenario) {
        auto data = MakeData();
        AddState(*data, "Main");
        auto home = AddPage(*data, "Home", "Main");
        auto shop = AddPage(*data, "Shop", "Main");
        auto help = AddPage(*data, "Help");
        auto info = AddPage(*data, "Info");
        help->viewPageType = ViewPage::ViewPageType::Overlay;
        info->viewPageType = ViewPage::ViewPageType::Overlay;
        for (auto& [page, name] : {std::pair{home, "HomeScreen"}, std::pair{shop, "ShopScreen"},
                                   std::pair{help, "Tip"}, std::pair{info, "Note"}}) {
            auto* t = MakeScreen(name, false, ViewElement::TransitionType::CanvasGroupAlpha);
            // At 0.1 s a frame, a wait of 0.3 s takes about three frames in real time and six at
            // half speed, so a mixed-up time scale flag moves later entries to other frames.
            ElementOf(t)->canvasInTime = 0.3f;
            ElementOf(t)->canvasOutTime = 0.2f;
            AddItem(*page, t);
        }
        Start(data);
        // Half speed: a wait in scaled time lasts twice as many frames as one in real time.
        E().SetTimeScale(0.5f);
        scenario(*this);
        // Thirty frames are 3 s, or 1.5 s of scaled time, which lets changes still running or
        // waiting finish and write their last entries.
        for (int i = 0; i < 30; ++i) Frame();
        auto out = TakeTrace();
        // The end state goes in after the trace is taken and has no frame stamp, as in "full Home"
        // followed by "overlay vp_Help".
        out.push_back("full " + (controller->currentViewPage ? controller->currentViewPage->name
                                                             : std::string("none")));
        for (auto& key : controller->GetCurrentOverpageNames()) out.push_back("overlay " + key);
        return out;
    }

    // Notes whether an entry started its change.
    void Started(const std::shared_ptr<engine::Routine>& routine, const std::string& what) {
        // A null routine means refused. The call has already returned by now, so entries written
        // during it stand before this one.
        Note(what + (routine ? " started" : " refused"));
    }
    // The scenarios are lambdas outside the class and cannot reach the fixture's protected
    // members, so this and the next helpers open them up.
    ViewControllerBase::Callback Cb(const std::string& entry) { return NoteCallback(entry); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    ViewController& C() { return *controller; }

  private:
    // testing::Test leaves TestBody pure virtual, and this override makes FlowWorld a class that
    // can be created directly. GoogleTest does not run such an object, so it calls neither SetUp
    // nor TearDown on it.
    void TestBody() override {}
};

FullPageChanger Full(const std::string& page) {
    FullPageChanger r;
    r.targetPage = page;
    // Set explicitly to put the request in scaled time, which the argument calls must match.
    r.ignoreTimeScale = false;
    return r;
}

// Serves shows and leaves alike. A leave that keeps the default tweenTime is paired with an
// argument call passing 0.4.
OverlayPageChanger Overlay(const std::string& page) {
    OverlayPageChanger r;
    r.targetPage = page;
    r.ignoreTimeScale = false;
    return r;
}

// Both scenarios need the same calls, labels and frame steps, because their traces are compared
// entry by entry.
struct FlowCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    FlowWorld::Scenario viaRequest;
    FlowWorld::Scenario viaArguments;
    // Entries the run must contain, so that two runs doing nothing do not pass as alike.
    std::vector<std::string> landmarks;
};

const FlowCase kCases[] = {
    {"FullChangeWithCallbacks",
     [](FlowWorld& w) {
         auto r = Full("Home");
         r.OnStart = w.Cb("start");
         r.OnChanged = w.Cb("changed");
         r.OnComplete = w.Cb("complete");
         w.Started(w.C().ChangePage(r), "Home");
     },
     [](FlowWorld& w) {
         w.Started(w.C().ChangePage("Home", w.Cb("start"), w.Cb("changed"), w.Cb("complete")),
                   "Home");
     },
     {"Home started", "start", "changed", "complete", "PageChangeEnd Home last none"}},
    {"ProtectedChangeDuringAChangeIsRefused",
     [](FlowWorld& w) {
         // No frame runs between the two calls, so Home is still changing when Shop is asked for,
         // and the second call returns a null routine.
         w.C().ChangePage("Home");
         auto r = Full("Shop");
         r.OnComplete = w.Cb("complete");
         r.ignoreClickProtection = true;
         w.Started(w.C().ChangePage(r), "Shop");
     },
     [](FlowWorld& w) {
         w.C().ChangePage("Home");
         w.Started(w.C().ChangePage("Shop", nullptr, nullptr, w.Cb("complete"), false, false, true),
                   "Shop");
     },
     {"Shop refused", "full Home"}},
    {"ProtectedChangeWaitingForTheRunningOne",
     [](FlowWorld& w) {
         w.C().ChangePage("Home");
         auto r = Full("Shop");
         r.OnStart = w.Cb("start");
         r.OnComplete = w.Cb("complete");
         // Waiting turns the refusal of the previous case into a start: Shop follows once Home has
         // finished, and the run ends with "full Shop".
         r.waitPreviousPageFinish = true;
         r.ignoreClickProtection = true;
         w.Started(w.C().ChangePage(r), "Shop");
     },
     [](FlowWorld& w) {
         w.C().ChangePage("Home");
         // Of the three flags at the end, the first is the wait and the last the click protection.
         w.Started(
             w.C().ChangePage("Shop", w.Cb("start"), nullptr, w.Cb("complete"), true, false, true),
             "Shop");
     },
     {"Shop started", "start", "complete", "full Shop"}},
    {"FullChangeToAnOverlayShowsTheOverlay",
     [](FlowWorld& w) {
         // The full page entry point is given an overlay page here, and the result is an overlay
         // show with its own event and key.
         auto r = Full("Help");
         r.OnChanged = w.Cb("changed");
         r.OnComplete = w.Cb("complete");
         w.Started(w.C().ChangePage(r), "Help");
     },
     [](FlowWorld& w) {
         w.Started(w.C().ChangePage("Help", nullptr, w.Cb("changed"), w.Cb("complete")), "Help");
     },
     {"changed", "complete", "OverlayShow Help", "overlay vp_Help"}},
    {"OverlayShowWithCallbacksInRealTime",
     [](FlowWorld& w) {
         auto r = Overlay("Help");
         r.OnStart = w.Cb("start");
         r.OnChanged = w.Cb("changed");
         r.OnComplete = w.Cb("complete");
         // Replaces the false set by Overlay, so half speed does not stretch this show.
         r.ignoreTimeScale = true;
         w.Started(w.C().ShowOverlayViewPage(r), "Help");
     },
     [](FlowWorld& w) {
         w.Started(w.C().ShowOverlayViewPage("Help", false, w.Cb("start"), w.Cb("changed"),
                                             w.Cb("complete"), true),
                   "Help");
     },
     {"Help started", "start", "changed", "complete", "overlay vp_Help"}},
    {"OverlayShownAgainWithReplay",
     [](FlowWorld& w) {
         w.C().ShowOverlayViewPage("Help");
         // Ten frames are 0.5 s of scaled time, longer than the 0.3 s fade in, so the second show
         // meets an overlay that has settled.
         w.Frames(10);
         auto r = Overlay("Help");
         r.replayWhileSamePage = true;
         r.OnComplete = w.Cb("again");
         w.Started(w.C().ShowOverlayViewPage(r), "again");
     },
     [](FlowWorld& w) {
         w.C().ShowOverlayViewPage("Help");
         w.Frames(10);
         w.Started(w.C().ShowOverlayViewPage("Help", true, nullptr, nullptr, w.Cb("again")),
                   "again");
     },
     {"again started", "again"}},
    {"ProtectedOverlayShowAndLeaveDuringItsShowAreRefused",
     [](FlowWorld& w) {
         // The show and the leave below come in the same frame as this show, while it is still
         // running. Both are refused and the overlay stays up.
         w.C().ShowOverlayViewPage("Help");
         auto show = Overlay("Help");
         show.replayWhileSamePage = true;
         show.ignoreClickProtection = true;
         w.Started(w.C().ShowOverlayViewPage(show), "show");
         auto leave = Overlay("Help");
         leave.ignoreClickProtection = true;
         w.Started(w.C().LeaveOverlayViewPage(leave), "leave");
     },
     [](FlowWorld& w) {
         w.C().ShowOverlayViewPage("Help");
         w.Started(w.C().ShowOverlayViewPage("Help", true, nullptr, nullptr, nullptr, false, true),
                   "show");
         // Here the click protection flag comes before the wait flag, the reverse of ChangePage:
         // true, false in this call and true, true in the case that waits.
         w.Started(w.C().LeaveOverlayViewPage("Help", 0.4f, nullptr, false, false, true, false),
                   "leave");
     },
     {"show refused", "leave refused", "overlay vp_Help"}},
    {"ProtectedLeaveWaitingForTheShow",
     [](FlowWorld& w) {
         w.C().ShowOverlayViewPage("Help");
         auto r = Overlay("Help");
         r.tweenTime = 0.1f;
         r.OnComplete = w.Cb("left");
         r.ignoreClickProtection = true;
         // With the wait set, the leave is accepted during the show and runs after it.
         r.waitPreviousPageFinish = true;
         w.Started(w.C().LeaveOverlayViewPage(r), "leave");
     },
     [](FlowWorld& w) {
         w.C().ShowOverlayViewPage("Help");
         w.Started(w.C().LeaveOverlayViewPage("Help", 0.1f, w.Cb("left"), false, false, true, true),
                   "leave");
     },
     {"leave started", "left", "OverlayLeave Help"}},
    {"LeaveWithoutTransition",
     [](FlowWorld& w) {
         w.C().ChangePage("Home");
         w.C().ShowOverlayViewPage("Info");
         w.Frames(10);
         auto r = Overlay("Info");
         // Info is already up when it leaves without its fade, and Home has to remain the full
         // page.
         r.ignoreTransition = true;
         r.OnComplete = w.Cb("left");
         w.Started(w.C().LeaveOverlayViewPage(r), "leave");
     },
     [](FlowWorld& w) {
         w.C().ChangePage("Home");
         w.C().ShowOverlayViewPage("Info");
         w.Frames(10);
         w.Started(w.C().LeaveOverlayViewPage("Info", 0.4f, w.Cb("left"), true), "leave");
     },
     {"leave started", "left", "OverlayLeave Info", "full Home"}},
};

// GoogleTest finds this overload when it prints a parameter; otherwise it would fall back to
// dumping the bytes of the struct.
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class PageRequestArguments : public testing::TestWithParam<FlowCase> {};

TEST_P(PageRequestArguments, TheRequestAndTheArgumentsMakeTheSameChange) {
    const auto& c = GetParam();
    // The temporary world is destroyed at the end of the statement, before the next one is built,
    // and both count frames from 0.
    const auto viaRequest = FlowWorld().Run(c.viaRequest);
    const auto viaArguments = FlowWorld().Run(c.viaArguments);
    EXPECT_EQ(viaRequest, viaArguments);
    // Substrings are enough because entries begin with a frame stamp. One trace is searched, as
    // the other has just been compared with it.
    for (const auto& landmark : c.landmarks)
        EXPECT_THAT(viaRequest, Contains(HasSubstr(landmark))) << landmark;
}

INSTANTIATE_TEST_SUITE_P(Flows, PageRequestArguments, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace viewsystem_test
