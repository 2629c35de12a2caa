/*
 * These tests wake view controllers on small data sets built in memory and check what they create,
 * publish and log. A controller reads its data while it initialises, so states, pages, items and
 * settings are filled in before it is made. It then builds the UI root and pools, fills the lookup
 * tables and prewarms unique elements. Much of the result lives in static members, such as the
 * current instance, the runtime pool, the singleton table and the page root cache, and several
 * tests check how these are replaced or cleared. Others call the page root, timing and selection
 * helpers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewSystemFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayerMask.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using TT = ViewElement::TransitionType;

using Controller = ViewSystemTest;

TEST_F(Controller, WakingBuildsTheUIRootThePoolsAndTheTables) {
    auto data = MakeData();
    auto state = AddState(*data, "Main");
    auto page = AddPage(*data, "Home", "Main");
    auto* controller = MakeController(data);
    ASSERT_TRUE(controller->IsReady());
    EXPECT_EQ(ViewController::Instance.Get(), controller);
    EXPECT_EQ(ViewControllerBase::_incance.Get(), controller);
    // The controller is published through three static references, one each on the derived
    // controller, its base and the elements, and they must agree.
    EXPECT_EQ(ViewElement::viewController.Get(), controller);
    auto* root = controller->gameObject()->Find("UIRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(controller->rootCanvasTransform(), root->Find("Canvas")->transform());
    EXPECT_EQ(controller->GetCanvas(), root->Find("Canvas")->GetComponent<engine::Canvas>());
    auto* poolObject = controller->gameObject()->Find("ViewElementPool");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_NE(engine::RectTransform::Of(poolObject), nullptr);
    EXPECT_EQ(controller->viewElementPool(), poolObject->GetComponent<ViewElementPool>());
    EXPECT_EQ(ViewController::runtimePool.Get(),
              controller->GetComponent<ViewElementRuntimePool>());
    EXPECT_TRUE(ViewController::runtimePool->IsInit());
    // Elements reach the runtime pool through their own static reference, so it has to be the very
    // pool the controller owns.
    EXPECT_EQ(ViewElement::runtimePool.Get(), ViewController::runtimePool.Get());
    EXPECT_EQ(controller->viewStates.at("Main"), state);
    EXPECT_EQ(controller->viewPages.at("Home"), page);
    EXPECT_TRUE(controller->IsViewPageExsit("Home"));
    EXPECT_FALSE(controller->IsViewPageExsit("Shop"));
    EXPECT_EQ(ViewControllerBase::viewStatesNames(), std::vector<std::string>{"Main"});
    // The object's name matches the path in the settings here, so the mismatch warning must stay
    // silent.
    EXPECT_EQ(CountLog("is not match the setting", engine::LogLevel::Warning), 0u);
}

TEST_F(Controller, AControllerObjectWithAnotherNameIsWarnedAbout) {
    auto data = MakeData();
    data->globalSetting->ViewControllerObjectPath = "UI/ViewController";
    // A mismatch only warns; the controller still becomes ready.
    EXPECT_TRUE(MakeController(data)->IsReady());
    EXPECT_EQ(CountLog("The GameObject which attached ViewController is not match",
                       engine::LogLevel::Warning),
              1u);
}

TEST_F(Controller, SettingsAreCopiedAndTheWaitIsClamped) {
    // The wait is held between 0 and 1: -0.5 rises to 0, 1.5 falls to 1 and 0.7 passes unchanged.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.7f, 0.7f}, {1.5f, 1.0f}};
    for (auto [stored, clamped] : cases) {
        // The settings end up in static members, so these are reset before each pass to keep one
        // pass's values from answering for the next.
        ResetViewSystemStatics();
        auto data = MakeData();
        data->globalSetting->_maxWaitingTime = stored;
        data->globalSetting->minimumTimeInterval = 0.5f;
        data->globalSetting->builtInClickProtection = false;
        MakeController(data);
        EXPECT_FLOAT_EQ(ViewController::maxClampTime, clamped) << stored;
        EXPECT_FLOAT_EQ(ViewControllerBase::minimumTimeInterval, 0.5f);
        EXPECT_FALSE(ViewControllerBase::builtInClickProtection);
    }
}

TEST_F(Controller, InitOnAwakeOffWaitsForAnExplicitInit) {
    auto* controller = MakeController(MakeData(), false);
    EXPECT_FALSE(controller->IsReady());
    // The instance is published on waking even when initialisation is put off, so code that finds
    // it must still ask IsReady.
    EXPECT_EQ(ViewController::Instance.Get(), controller);
    controller->Init();
    EXPECT_TRUE(controller->IsReady());
    controller->Init();  // a second call does nothing
    // The two children are the UI root and the element pool; a repeated build would add to them.
    EXPECT_EQ(controller->gameObject()->children().size(), 2u);
}

TEST_F(Controller, BreakpointsStartOffAndCanBeSwitched) {
    auto data = MakeData();
    data->globalSetting->userBreakPoints = {"Wide", "Tall"};
    auto* controller = MakeController(data);
    EXPECT_EQ(controller->breakPointsStatus(),
              (std::map<std::string, bool>{{"Tall", false}, {"Wide", false}}));
    controller->SetBreakPoint("Wide");
    // The name is not among the configured breakpoints, and switching it on adds it to the table.
    controller->SetBreakPoint("Extra");
    EXPECT_TRUE(controller->breakPointsStatus().at("Wide"));
    EXPECT_TRUE(controller->breakPointsStatus().at("Extra"));
    controller->RemoveBreakPoint("Wide");
    // Removing a breakpoint switches it off but keeps its entry, or at() would throw here.
    EXPECT_FALSE(controller->breakPointsStatus().at("Wide"));
}

// A duplicate name costs the whole breakpoint table, not just the second entry, yet does not stop
// the controller from becoming ready.
TEST_F(Controller, ABreakpointGivenTwiceIsAnErrorAndLookupsFallBackToTheDefault) {
    auto data = MakeData();
    data->globalSetting->userBreakPoints = {"Wide", "Wide"};
    auto* controller = MakeController(data);
    EXPECT_TRUE(controller->IsReady());
    EXPECT_EQ(CountLog("Error occur while proccess breakpoint ", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(controller->breakPointsStatus().empty());
    ViewPageItem item;
    BreakPointViewElementTransform wide;
    wide.breakPointName = "Wide";
    wide.transformData.parentPath = "Side";
    item.breakPointViewElementTransforms = {wide};
    // The addresses are compared to show that the lookup returns the item's own default data. The
    // item does have a transform for "Wide", but the empty table never reports that breakpoint as
    // on.
    EXPECT_EQ(&item.GetCurrentViewElementTransform(&controller->breakPointsStatus()),
              &item.defaultTransformDatas);
}

TEST_F(Controller, PrewarmMakesOneHiddenInstancePerUniqueElementAndRegistersItsSingletons) {
    auto data = MakeData();
    // The last argument marks the template as unique, which is what makes prewarming create it;
    // the plain "Row" template is left out.
    auto* topBar = MakeTemplate("TopBar", TT::ActiveSwitch, true);
    topBar->AddComponent<TopBar>();
    auto* row = MakeTemplate("Row");
    auto state = AddState(*data, "Main");
    AddItem(*state, topBar);
    AddItem(*state, row);
    // An item without an element is logged and passed over, and the rest of the prewarm carries
    // on.
    AddItem(*state, nullptr);
    auto page = AddPage(*data, "Home", "Main");
    // The page repeats an element that its own state already holds, which is what sets off the two
    // warnings checked below.
    AddItem(*page, topBar);
    auto* controller = MakeController(data);
    auto* container = controller->viewElementPool()->gameObject();
    ASSERT_EQ(container->children().size(), 1u) << "only the unique element is made";
    auto* instance = container->children()[0].get();
    EXPECT_EQ(instance->GetName(), "TopBar");
    // Prewarmed instances wait inactive inside the pool until a page asks for them.
    EXPECT_FALSE(instance->activeSelf());
    // The table is keyed by the component's C++ type and holds the component on the live instance,
    // not the one on the template.
    auto it = ViewController::SingletonViewElementDictionary.find(typeid(TopBar));
    ASSERT_NE(it, ViewController::SingletonViewElementDictionary.end());
    EXPECT_EQ(it->second.Get(), instance->GetComponent<TopBar>());
    EXPECT_EQ(CountLog("I'm null!!!", engine::LogLevel::Info), 1u);
    // Met again on the page: the pool's warning and the table's warning, once each.
    EXPECT_EQ(CountLog("ViewElement TopBar has been prewarmed", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(CountLog("Type Tests.TopBar has been injected", engine::LogLevel::Warning), 1u);
    // A page request gets the same shared instance.
    EXPECT_EQ(ViewController::runtimePool->RequestViewElement(ElementOf(topBar))->gameObject(),
              instance);
}

// A unique element that two pages hold is the one element both pages share: it is made once,
// without the repeat warnings that a page repeating its own state's element gives.
TEST_F(Controller, AUniqueElementOnTwoPagesIsMadeOnceWithoutWarnings) {
    auto data = MakeData();
    auto* bar = MakeTemplate("Bar", TT::ActiveSwitch, true);
    bar->AddComponent<TopBar>();
    // The state itself has no items, so neither page repeats an element of its own state.
    AddState(*data, "Main");
    AddItem(*AddPage(*data, "Battle", "Main"), bar);
    AddItem(*AddPage(*data, "Result", "Main"), bar);
    auto* controller = MakeController(data);
    auto* container = controller->viewElementPool()->gameObject();
    ASSERT_EQ(container->children().size(), 1u);
    auto* instance = container->children()[0].get();
    auto it = ViewController::SingletonViewElementDictionary.find(typeid(TopBar));
    ASSERT_NE(it, ViewController::SingletonViewElementDictionary.end());
    EXPECT_EQ(it->second.Get(), instance->GetComponent<TopBar>());
    EXPECT_EQ(CountLog("has been prewarmed", engine::LogLevel::Warning), 0u);
    EXPECT_EQ(CountLog("has been injected", engine::LogLevel::Warning), 0u);
}

TEST_F(Controller, AutoPrewarmOffMakesNothing) {
    auto data = MakeData();
    AddItem(*AddState(*data, "Main"), MakeTemplate("TopBar", TT::ActiveSwitch, true));
    auto* go = engine::GameObject::Create("ViewController");
    // The object stays inactive while the data and the flag are set, so the controller wakes with
    // both in place.
    go->SetActive(false);
    auto* controller = go->AddComponent<ViewController>();
    controller->viewSystemSaveData = data;
    controller->autoPrewarm = false;
    go->SetActive(true);
    EXPECT_TRUE(controller->viewElementPool()->gameObject()->children().empty());
}

// Full pages share one root, whose sorting order is rewritten on each request. Overlay roots are
// named after the page's state, or after the page itself when it has no state, so overlays of one
// state use the same slot.
TEST_F(Controller, PageRootsAreSharedByFullPagesAndOwnedByOverlaySlots) {
    auto data = MakeData();
    auto home = AddPage(*data, "Home", "Main");
    home->canvasSortOrder = 3;
    auto shop = AddPage(*data, "Shop", "Main");
    shop->canvasSortOrder = 7;
    auto popup = AddPage(*data, "Reward", "Popup");
    popup->viewPageType = ViewPage::ViewPageType::Overlay;
    auto help = AddPage(*data, "Help");
    help->viewPageType = ViewPage::ViewPageType::Overlay;
    auto* controller = MakeController(data);
    const std::string layer = "UI";
    auto* canvas = controller->rootCanvasTransform();
    auto homeRoot = ViewSystemUtilitys::CreatePageTransform(
        ViewSystemUtilitys::GetPageRootName(*home), canvas, home->canvasSortOrder, layer);
    EXPECT_EQ(homeRoot->canvas->sortingOrder(), 3);
    // The name is the same as for the first page, so this returns the existing root and only
    // raises its order from 3 to 7.
    auto shopRoot = ViewSystemUtilitys::CreatePageTransform(
        ViewSystemUtilitys::GetPageRootName(*shop), canvas, shop->canvasSortOrder, layer);
    EXPECT_EQ(shopRoot, homeRoot);
    EXPECT_EQ(homeRoot->uiRect->gameObject()->GetName(), "Page_FullPage");
    EXPECT_EQ(homeRoot->canvas->sortingOrder(), 7) << "the order follows the page shown last";
    EXPECT_TRUE(homeRoot->canvas->overrideSorting());
    EXPECT_EQ(ViewSystemUtilitys::GetPageRootName(*popup), "Page_Popup");
    EXPECT_EQ(ViewSystemUtilitys::GetPageRootName(*help), "Page_Help");

    auto* rootObject = homeRoot->uiRect->gameObject();
    EXPECT_EQ(rootObject->parent(), canvas->gameObject());
    EXPECT_EQ(rootObject->layer(), engine::LayerMask::NameToLayer("UI"));
    // Anchors from 0 to 1 with no size difference and no offset make the root fill the canvas
    // exactly.
    EXPECT_EQ(homeRoot->uiRect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(homeRoot->uiRect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(homeRoot->uiRect->sizeDelta(), engine::Vector2(0, 0));
    EXPECT_EQ(homeRoot->uiRect->anchoredPosition3D(), engine::Vector3(0, 0, 0));
    EXPECT_NE(homeRoot->safePadding.Get(), nullptr);
    EXPECT_NE(homeRoot->raycaster.Get(), nullptr);
    // Component order: canvas, safe padding, raycaster.
    auto& components = rootObject->components();
    // The order is checked by position: two components come before the canvas at index 2.
    ASSERT_EQ(components.size(), 5u);
    EXPECT_NE(dynamic_cast<engine::Canvas*>(components[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<SafePadding*>(components[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<engine::GraphicRaycaster*>(components[4].get()), nullptr);
}

// Page roots are cached by name in static state. Without clearing, the second controller would get
// a root that belonged to the destroyed canvas, and listeners from the first would go on being
// called.
TEST_F(Controller, ANewControllerAfterTheOldOneIsDestroyedBuildsNewRootsAndDropsListeners) {
    auto* first = MakeController(MakeData());
    auto rootA = ViewSystemUtilitys::CreatePageTransform(
        "Page_FullPage", first->rootCanvasTransform(), 0, "Default");
    int calls = 0;
    ViewControllerBase::OnViewPageChange.AddListener(
        [&](ViewControllerBase*, const auto&) { ++calls; });
    engine::EngineObject::Destroy(first->gameObject());
    // A frame passes before the checks so that the destruction has taken effect.
    Frame();
    EXPECT_TRUE(ViewSystemUtilitys::pageRootCache.empty());
    auto* second = MakeController(MakeData());
    EXPECT_EQ(ViewController::Instance.Get(), second);
    EXPECT_EQ(ViewControllerBase::OnViewPageChange.GetListenerCount(), 0);
    auto rootB = ViewSystemUtilitys::CreatePageTransform(
        "Page_FullPage", second->rootCanvasTransform(), 0, "Default");
    EXPECT_NE(rootA, rootB);
    // Raising the event backs up the listener count: the lambda registered under the first
    // controller must not run.
    ViewControllerBase::OnViewPageChange.Invoke(second, {});
    EXPECT_EQ(calls, 0);
}

TEST_F(Controller, TheFirstFrameCreatesAnEventSystemWhenNoneExists) {
    MakeController(MakeData());
    // The event system is looked for in the first frame and not while waking, so a frame has to
    // pass before one can be expected.
    Frame();
    auto systems = E().FindObjectsOfType<engine::EventSystem>(true);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->gameObject()->GetName(), "EventSystem");
    EXPECT_NE(systems[0]->GetComponent<engine::StandaloneInputModule>(), nullptr);
    EXPECT_EQ(CountLog("create one", engine::LogLevel::Info), 1u);
    EXPECT_EQ(engine::EventSystem::current(), systems[0]);
}

TEST_F(Controller, AnExistingEventSystemIsKept) {
    // The existing system sits on an object with another name, so it must be recognised by its
    // component.
    engine::GameObject::Create("Input")->AddComponent<engine::EventSystem>();
    MakeController(MakeData());
    Frame();
    EXPECT_EQ(E().FindObjectsOfType<engine::EventSystem>(true).size(), 1u);
}

// Show and leave times take the longest element and cap it at the given limit. Delays take the
// longest item and never drop below zero.
TEST_F(Controller, DurationsAreTheLargestClampedAndDelaysTheLargestAboveZero) {
    MakeBareController();
    auto make = [&](float inTime) {
        auto* t = MakeTemplate("E", TT::CanvasGroupAlpha);
        // Both times are set alike on the template before it is copied, so one element serves the
        // show and the leave checks.
        ElementOf(t)->canvasInTime = inTime;
        ElementOf(t)->canvasOutTime = inTime;
        return ElementOf(E().Instantiate(*t));
    };
    std::vector<ViewElement*> elements{make(0.3f), make(1.7f)};
    // The longest time is 1.7, which the limit cuts to 1.0; the 0.3 element alone stays below the
    // limit.
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateOnShowDuration(elements, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateOnShowDuration({elements[0]}, 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateOnShowDuration({}, 1.0f), 0.0f);
    // The null entry is reported and skipped, and the remaining element still decides the result.
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateOnLeaveDuration({elements[0], nullptr}, 1.0f),
                    0.3f);
    EXPECT_EQ(
        CountLog("One or more ViewElement is null in the page trying to Leave, ignore the item.",
                 engine::LogLevel::Error),
        1u);
    auto a = std::make_shared<ViewPageItem>();
    a->delayIn = 0.2f;
    a->delayOut = -1.0f;
    auto b = std::make_shared<ViewPageItem>();
    b->delayIn = 0.5f;
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateDelayInTime({a, b}), 0.5f);
    // The delay of -1 does not pull the result below zero.
    EXPECT_FLOAT_EQ(ViewSystemUtilitys::CalculateDelayOutTime({a, b}), 0.0f);
}

// An item whose template is missing stays in the returned list without a live element, so callers
// must check for null. The error names the item by its Id.
TEST_F(Controller, PreparingItemsRequestsLiveElementsAndReportsMissingTemplates) {
    auto* controller = MakeController(MakeData());
    auto good = std::make_shared<ViewPageItem>(ElementOf(MakeTemplate("Row")));
    auto missing = std::make_shared<ViewPageItem>();
    missing->Id = "deadbeef";
    auto items = controller->PrepareRuntimeReference({good, missing});
    EXPECT_EQ(items.size(), 2u);
    ASSERT_NE(good->runtimeViewElement.Get(), nullptr);
    EXPECT_EQ(good->runtimeViewElement->gameObject()->GetName(), "Row");
    EXPECT_EQ(missing->runtimeViewElement.Get(), nullptr);
    EXPECT_EQ(CountLog("The viewElement in ViewPageItem : deadbeef is null or missing",
                       engine::LogLevel::Error),
              1u);
}

TEST_F(Controller, APageUsesTheGlobalOrItsOwnSafePadding) {
    auto data = MakeData();
    // The global setting turns on the top edge and the page the bottom edge, so the two differ and
    // the wrong one cannot pass.
    data->globalSetting->edgeValues.top = SafePadding::EdgeEvaluationMode::On;
    auto* controller = MakeController(data);
    ViewPage page;
    page.edgeValues.bottom = SafePadding::EdgeEvaluationMode::On;
    // The page has not touched its flag yet, so this also fixes the default: a page follows the
    // global setting.
    EXPECT_EQ(controller->GetSafePaddingSetting(page), data->globalSetting->edgeValues);
    page.useGlobalSafePadding = false;
    EXPECT_EQ(controller->GetSafePaddingSetting(page), page.edgeValues);
}

// Missing data is reported once and not thrown, so callers learn of it from IsReady.
TEST_F(Controller, AMissingViewDataIsAnErrorAndTheControllerStaysNotReady) {
    auto* controller = MakeController(nullptr);
    EXPECT_FALSE(controller->IsReady());
    EXPECT_EQ(CountLog("global setting is missing", engine::LogLevel::Error), 1u);
}

// Without a setting, the first selectable found in the live items is chosen. With one, the item
// Id, the path and the component type name the control.
TEST_F(Controller, TheFirstSelectedControlIsTheFirstSelectableOfTheLiveItems) {
    MakeController(MakeData());
    auto* templ = MakeTemplate("Menu");
    auto* button = engine::GameObject::CreateChild("Play", templ);
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Button>();
    ViewPage page;
    auto empty = std::make_shared<ViewPageItem>();
    auto item = std::make_shared<ViewPageItem>(ElementOf(templ));
    item->Id = "menu0001";
    // The item without an element comes first, so the search has to step over it.
    page.viewPageItems = {empty, item};
    EXPECT_EQ(page.firstSelected(), nullptr) << "no live elements yet";
    auto* live = ViewController::runtimePool->RequestViewElement(ElementOf(templ));
    live->OnShow();
    // The live element is attached by hand here; until then the template's own button must not be
    // offered.
    item->runtimeViewElement.Reset(live);
    // The expected button belongs to the live copy, which is a different object from the one on
    // the template.
    auto* expected = live->gameObject()->Find("Play")->GetComponent<engine::Button>();
    EXPECT_EQ(page.firstSelected(), expected);
    page._firstSelectSetting = ViewElementNavigationTarget{};
    page._firstSelectSetting->viewPageItemId = "menu0001";
    page._firstSelectSetting->targetTransformPath = "Play";
    page._firstSelectSetting->targetComponentType = "Engine.UI.Button";
    EXPECT_EQ(page.firstSelected(), expected);
    // An Id that matches no item gives null; the search does not fall back to the first
    // selectable.
    page._firstSelectSetting->viewPageItemId = "nobody00";
    EXPECT_EQ(page.firstSelected(), nullptr);
}

}  // namespace
}  // namespace viewsystem_test
