/*
 * Drives page changes from start to finish through request objects, direct controller calls and
 * on-screen buttons. A request is taken from a static pool, filled in by chained setters and
 * shown; its default completion puts it back, so tests compare pointers and pool counts to see who
 * holds it. Pages and templates are prepared first, then Start brings up the controller, and
 * frames are stepped until the change has settled or stands at the wanted midpoint. The last test
 * needs no pages: it checks that the click helper itself reports a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "PageFlowFixture.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "utility/singletons/WaitForStandardInstruction.h"
#include "utility/utilitys/InvalidOperationException.h"
#include "viewsystem/OverrideAttribute.h"
#include "viewsystem/OverrideButtonEvent.h"
#include "viewsystem/OverrideProperty.h"
#include "viewsystem/PageChanger.h"
#include "viewsystem/SimplePageButtons.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using Ext = PageChangerExtension;

// Home and Shop share the state "Main" and act as full pages, while Help is an overlay that can
// come and go on top of them. Each page holds one screen that fades by canvas alpha, so a change
// stays in progress for several frames and can be observed midway.
class PageRequests : public PageFlowTest {
  protected:
    // Builds data only. Each test calls Start itself, which leaves room to add buttons or
    // components to the screen templates before the controller exists.
    void SetUp() override {
        data = MakeData();
        AddState(*data, "Main");
        home = AddPage(*data, "Home", "Main");
        shop = AddPage(*data, "Shop", "Main");
        help = AddPage(*data, "Help");
        help->viewPageType = ViewPage::ViewPageType::Overlay;
        // Show waits of 0.3 s make scaled and real time distinguishable.
        for (auto& [page, name] : {std::pair{home, "HomeScreen"}, std::pair{shop, "ShopScreen"},
                                   std::pair{help, "Tip"}}) {
            auto* t = MakeScreen(name, false, ViewElement::TransitionType::CanvasGroupAlpha);
            ElementOf(t)->canvasInTime = 0.3f;
            AddItem(*page, t);
        }
    }
    // Steps a fixed number of frames instead of running until idle, for tests that must look at a
    // change midway or hold the clock still.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::shared_ptr<ViewSystemSaveData> data;
    std::shared_ptr<ViewPage> home, shop, help;
};

// Fills in a request, lets it complete, then takes the next one. Getting the same pointer back
// with default values shows that old options cannot leak into an unrelated page change.
TEST_F(PageRequests, ACompletedRequestIsTheNextRequestOfItsKindWithEveryOptionReset) {
    Start(data);
    auto first = ViewControllerBase::FullPageChanger();
    // Each setter returns the request, so the calls nest. No completion callback is set here,
    // because giving the request its own would keep it out of the pool.
    Ext::SetIgnoreClickProtection(
        Ext::SetPageModel(Ext::OnStart(Ext::SetPage(first, "Home"), [] {}),
                          {std::make_shared<engine::Object>()}),
        true);
    ASSERT_NE(Ext::Show(first), nullptr);
    RunUntilIdle();
    // The request comes back through its completion, so this count holds only after the change has
    // run to its end.
    EXPECT_EQ(ViewControllerBase::PooledFullPageChangers(), 1u);

    auto second = ViewControllerBase::FullPageChanger();
    // The same pointer means reuse, and the count falls from 1 to 0 because the taken request
    // leaves the pool.
    EXPECT_EQ(second, first);
    EXPECT_EQ(ViewControllerBase::PooledFullPageChangers(), 0u);
    EXPECT_TRUE(second->targetPage.empty());
    EXPECT_FALSE(second->OnStart);
    EXPECT_FALSE(second->OnChanged);
    // A fresh request already carries a completion callback, the one that returns it to the pool.
    // It must be put back on reset, or the request could be reused only once.
    EXPECT_TRUE(second->OnComplete);
    EXPECT_TRUE(second->ignoreTimeScale);
    EXPECT_FALSE(second->waitPreviousPageFinish);
    EXPECT_FALSE(second->ignoreClickProtection);
    EXPECT_TRUE(second->models.empty());
}

// One request with two running changes completes twice. If each completion added it to the pool,
// two later callers would receive the same object and overwrite each other's options.
TEST_F(PageRequests, ARequestShownTwiceGoesBackToItsPoolOnce) {
    Start(data);
    auto request = Ext::SetPage(ViewControllerBase::FullPageChanger(), "Home");
    // Unguarded, both changes run side by side and both complete.
    ASSERT_NE(Ext::Show(request), nullptr);
    ASSERT_NE(Ext::Show(request), nullptr);
    RunUntilIdle();
    // A few extra frames give a late second completion the chance to show up in the count.
    RunFrames(3);
    EXPECT_EQ(ViewControllerBase::PooledFullPageChangers(), 1u);
    auto first = ViewControllerBase::FullPageChanger();
    // The first take empties the pool, so the second must be a new object. With a duplicate entry
    // both would be the same pointer.
    auto second = ViewControllerBase::FullPageChanger();
    EXPECT_EQ(first, request);
    EXPECT_NE(second, first);
}

// Order matters here: the show completes and pools the request, a leave starts on that pooled
// object, and a new user takes it before the leave ends. The late completion must then neither
// reset the object nor pool it again.
TEST_F(PageRequests, ALateSecondCompletionLeavesTheRequestsNextUserAlone) {
    Start(data);
    auto request = Ext::SetPage(ViewControllerBase::OverlayPageChanger(), "Help");
    ASSERT_NE(Ext::Show(request), nullptr);
    RunFrames(10);
    // Back in the pool after the show; a leave started on the same object completes later.
    ASSERT_EQ(ViewControllerBase::PooledOverlayPageChangers(), 1u);
    ASSERT_NE(
        OverlayPageChangerExtension::Leave(OverlayPageChangerExtension::SetPage(request, "Help")),
        nullptr);
    // Taken with no frame in between, so the leave is still under way when the request changes
    // hands.
    auto next = ViewControllerBase::OverlayPageChanger();
    ASSERT_EQ(next, request);
    OverlayPageChangerExtension::SetPage(next, "Shop");
    RunFrames(10);
    EXPECT_FALSE(controller->HasOverlayPageLive());
    // A reset by the old leave would have emptied the page name, and a second return would have
    // raised the pool count from 0 to 1.
    EXPECT_EQ(next->targetPage, "Shop");
    EXPECT_EQ(ViewControllerBase::PooledOverlayPageChangers(), 0u);
}

// Setting a completion replaces the default one that returns the request. The caller's callback
// runs, the pool stays at 0, and the next request is a different object.
TEST_F(PageRequests, ARequestWithItsOwnCompletionRunsItAndIsNotReused) {
    Start(data);
    bool completed = false;
    auto request = ViewControllerBase::FullPageChanger();
    FullPageChangerExtension::Show(FullPageChangerExtension::OnComplete(
        FullPageChangerExtension::SetPage(request, "Home"), [&] { completed = true; }));
    RunUntilIdle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(ViewControllerBase::PooledFullPageChangers(), 0u);
    EXPECT_NE(ViewControllerBase::FullPageChanger(), request);
}

// Home is already live, so asking for it again yields null and starts no change. Without a change
// there is no completion, and the request taken from the pool (1 to 0) is not put back.
TEST_F(PageRequests, ARefusedRequestIsNotReturnedToThePool) {
    Start(data);
    Ext::Show(Ext::SetPage(ViewControllerBase::FullPageChanger(), "Home"));
    RunUntilIdle();
    ASSERT_EQ(ViewControllerBase::PooledFullPageChangers(), 1u);
    auto again = ViewControllerBase::FullPageChanger();
    EXPECT_EQ(Ext::Show(Ext::SetPage(again, "Home")), nullptr);
    RunFrames(3);
    EXPECT_EQ(ViewControllerBase::PooledFullPageChangers(), 0u);
}

// Compares the two clocks with the time scale at zero. The request ignores the time scale by
// default and finishes in ten frames, while the change started by the button stays pending until
// the scale is raised.
TEST_F(PageRequests, AFullRequestWaitsInRealTimeWhileTheSimpleButtonWaitsInScaledTime) {
    // The button is added to the screen template before Start, so the element shown on the page
    // carries it.
    auto* go = home->viewPageItems[0]->viewElementObject.Get();
    auto* buttonObject = engine::GameObject::CreateChild("ToShop", go);
    buttonObject->AddComponent<engine::RectTransform>();
    buttonObject->AddComponent<engine::Button>();
    buttonObject->AddComponent<SimpleChangePageButton>()->pageName = "Shop";
    Start(data);
    E().SetTimeScale(0.0f);
    Ext::Show(Ext::SetPage(ViewControllerBase::FullPageChanger(), "Home"));
    RunFrames(10);
    EXPECT_FALSE(controller->IsPageTransition());
    EXPECT_TRUE(controller->IsFullPageLive("Home"));

    ASSERT_TRUE(ui.Click("Home", "HomeScreen", "ToShop"));
    EXPECT_TRUE(controller->IsPageTransition());
    RunFrames(20);
    // Scaled waits do not pass while time stands still.
    EXPECT_TRUE(controller->IsPageTransition());
    // Once scaled time moves again, ten frames are enough for the 0.3 s wait that twenty frames at
    // scale zero did not advance.
    E().SetTimeScale(1.0f);
    RunFrames(10);
    EXPECT_FALSE(controller->IsPageTransition());
    EXPECT_TRUE(controller->IsFullPageLive("Shop"));
}

// Checks the defaults of an overlay request, then uses one pooled object for the show and
// afterwards for the leave.
TEST_F(PageRequests, OverlayRequestsShowAndLeaveWithTheirDefaults) {
    Start(data);
    auto show = ViewControllerBase::OverlayPageChanger();
    EXPECT_FLOAT_EQ(show->tweenTime, 0.4f);
    EXPECT_FALSE(show->replayWhileSamePage);
    EXPECT_FALSE(show->ignoreTransition);
    ASSERT_NE(Ext::Show(OverlayPageChangerExtension::SetPage(show, "Help")), nullptr);
    RunFrames(10);
    EXPECT_TRUE(controller->IsOverPageLive("Help"));
    EXPECT_EQ(ViewControllerBase::PooledOverlayPageChangers(), 1u);

    auto leave = ViewControllerBase::OverlayPageChanger();
    EXPECT_EQ(leave, show);
    auto wait = OverlayPageChangerExtension::Leave(
        OverlayPageChangerExtension::SetPage(leave, "Help"), true);
    // The leave returns a wait object that can be polled: it keeps waiting while the overlay fades
    // and stops once the overlay is gone.
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->keepWaiting());
    RunFrames(10);
    EXPECT_FALSE(wait->keepWaiting());
    EXPECT_FALSE(controller->HasOverlayPageLive());
}

// The overlay-specific setter throws, but the general setter accepts the same request and its
// callback does run. Code that needs the changed event for an overlay has to go through the
// general one.
TEST_F(PageRequests, OverlayRequestsHaveNoChangedCallbackOfTheirOwn) {
    Start(data);
    auto request = ViewControllerBase::OverlayPageChanger();
    try {
        OverlayPageChangerExtension::_OnChanged(request, [] {});
        // Reached only if nothing was thrown. It ends the test at once, so a missing exception
        // cannot pass unnoticed.
        FAIL() << "expected an invalid-operation error";
    } catch (const QuillbeamGames::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Overpage doesn't have callback of OnChanged.");
    }
    bool changed = false;
    Ext::OnChanged(request, [&] { changed = true; });
    Ext::Show(Ext::SetPage(request, "Help"));
    RunFrames(10);
    EXPECT_TRUE(changed);
}

// Both calls for Shop come while Home is still entering. They differ in the fifth argument: with
// false the call is refused and returns null, with true it is held back until Home has finished.
TEST_F(PageRequests, ProtectedRequestsDuringAChangeAreRefusedOrDeferred) {
    Start(data);
    ASSERT_TRUE(ViewControllerBase::builtInClickProtection);
    controller->ChangePage("Home");
    ASSERT_TRUE(controller->IsPageTransition());
    EXPECT_EQ(controller->ChangePage("Shop", nullptr, nullptr, nullptr, false, false, true),
              nullptr);
    EXPECT_EQ(CountLog("Page is in Transition. You can set AutoWaitPreviousPageFinish to 'True'",
                       engine::LogLevel::Warning),
              1u);

    bool completed = false;
    auto deferred = controller->ChangePage(
        "Shop", nullptr, nullptr, [&] { completed = true; }, true, false, true);
    ASSERT_NE(deferred, nullptr);
    // The leaving page is empty because no full page was live before Home; Home is entering and
    // Shop is next in line.
    EXPECT_EQ(CountLog("Page is in Transition but AutoWaitPreviousPageFinish Leaving page is [] "
                       "Entering page is [Home] "
                       "next page is [Shop]",
                       engine::LogLevel::Warning),
              1u);
    // Enough frames for the rest of Home's change and the whole of Shop's, since the two run one
    // after the other.
    RunFrames(30);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(deferred->IsDone());
    EXPECT_TRUE(controller->IsFullPageLive("Shop"));
}

// With the default arguments the second change neither waits nor is refused. Shop ends as the live
// page, and Home is recorded as the one before it although its own change was still running.
TEST_F(PageRequests, UnprotectedRequestsRunSideBySide) {
    Start(data);
    controller->ChangePage("Home");
    controller->ChangePage("Shop");
    RunFrames(30);
    EXPECT_FALSE(controller->IsPageTransition());
    EXPECT_TRUE(controller->IsFullPageLive("Shop"));
    EXPECT_EQ(controller->lastViewPage, home);
}

// The two components differ only in their effect: both name Help, one shows it and the other
// leaves it. Home stays the full page throughout, so both buttons remain reachable.
TEST_F(PageRequests, TheOverlayButtonsShowAndLeaveByPageName) {
    auto* go = home->viewPageItems[0]->viewElementObject.Get();
    for (auto name : {"Open", "Close"}) {
        auto* b = engine::GameObject::CreateChild(name, go);
        b->AddComponent<engine::RectTransform>();
        b->AddComponent<engine::Button>();
    }
    go->Find("Open")->AddComponent<SimpleShowOverlayPageButton>()->pageName = "Help";
    go->Find("Close")->AddComponent<SimpleLeaveOverlayPageButton>()->pageName = "Help";
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    ui.Click("Home", "HomeScreen", "Open");
    RunFrames(10);
    EXPECT_TRUE(controller->IsOverPageLive("Help"));
    ui.Click("Home", "HomeScreen", "Close");
    RunFrames(10);
    EXPECT_FALSE(controller->HasOverlayPageLive());
}

// A screen whose members carry override attributes.
class CardScreen : public ViewElementLifeCycle {
  public:
    CardScreen() = default;
    // Records the name of the object whose component was passed in, so a test can tell which
    // control fired. A null component is recorded as "none".
    void OnBuy(engine::Component* c) { bought.push_back(c ? c->gameObject()->GetName() : "none"); }
    std::string title = "From the screen";
    std::vector<std::string> bought;
};

// The bindings come from attributes registered with the class instead of from page data: one on a
// field that feeds a label, one on a method that handles a button.
TEST_F(PageRequests, OverrideAttributesOfAScreenWriteFieldsAndBindItsHandler) {
    // Registration comes before Start, so the attributes are known when the screen is first shown.
    engine::TypeRegistry::Global()
        .Class<CardScreen>("Tests.CardScreen")
        .Base<ViewElementLifeCycle>()
        .Field("title", &CardScreen::title, engine::Access::Public,
               {std::make_shared<OverrideProperty>("Title", "Engine.UI.Text", "m_Text")})
        .Method("OnBuy", &CardScreen::OnBuy, {std::make_shared<OverrideButtonEvent>("Buy")});
    auto* t = home->viewPageItems[0]->viewElementObject.Get();
    t->AddComponent<CardScreen>();
    auto* title = engine::GameObject::CreateChild("Title", t);
    title->AddComponent<engine::RectTransform>();
    // The template text differs from the field's value, so the later label check can pass only if
    // the override was written.
    title->AddComponent<engine::Text>()->SetText("Template");
    auto* buy = engine::GameObject::CreateChild("Buy", t);
    buy->AddComponent<engine::RectTransform>();
    buy->AddComponent<engine::Button>();
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    EXPECT_EQ(ui.LabelText("Home", "HomeScreen", "Title"), "From the screen");
    ASSERT_TRUE(ui.Click("Home", "HomeScreen", "Buy"));
    // Taken from the element on the page, not from the template: clicks are recorded in the
    // instance that received them.
    auto* screen = ui.FindElement("Home", "HomeScreen")->GetComponent<CardScreen>();
    EXPECT_THAT(screen->bought, testing::ElementsAre("Buy"));
    // The screen's own method ran: no handler object was generated for it.
    EXPECT_EQ(E().FindGameObject("Generated_ViewSystem"), nullptr);

    // The field's current value is written when the overrides are applied again.
    screen->title = "Changed";
    ui.FindElement("Home", "HomeScreen")->ApplyOverrides(home->viewPageItems[0]->overrideDatas);
    EXPECT_EQ(ui.LabelText("Home", "HomeScreen", "Title"), "Changed");
}

TEST(UiDriverRefusal, AClickOnAButtonThatCannotBePressedFailsTheTest) {
    // The failure itself is what is checked: run the click inside a nested assertion scope.
    testing::TestPartResultArray failures;
    {
        // Catches failures raised on this thread until the scope closes. The checks below it sit
        // outside the scope, so they report to the real test run again.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        auto engine = std::make_unique<engine::Engine>();
        testing_support::UiDriver ui(*engine);
        EXPECT_FALSE(ui.Click("Home", "Missing"));
    }
    // Exactly one failure is expected, the one from the click. Had the click returned true, the
    // check inside the scope would have added another.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                testing::HasSubstr("No element to click at Home/Missing"));
}

}  // namespace
}  // namespace viewsystem_test
