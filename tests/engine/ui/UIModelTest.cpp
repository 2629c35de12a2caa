/*
 * Checks the state the UI classes keep and the values they derive from it, without drawing
 * anything. Each test builds a few objects in a fresh scene, changes them through their setters
 * and reads the results back at once; layout rebuilds that were only marked are the exception and
 * wait for an explicit run. Canvases, graphics, the current event system, layer names and the
 * screen size are reached through static calls, so the fixture resets the shared UI state before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITypes.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class UIModel : public testing_support::EngineTest {
  protected:
    UIModel() {
        RegisterUITypes(TypeRegistry::Global());
        ResetUIState();
        E().CreateScene("Main");
    }
    ~UIModel() override {
        // The engine goes first, so anything its objects do to the shared UI state while they are
        // destroyed is still cleared by the reset after it.
        eng.reset();
        ResetUIState();
    }
};

TEST_F(UIModel, ANewRectangleIsCentredAndAHundredSquare) {
    auto* rect = RectTransform::Of(RectTransform::CreateUIObject("R", nullptr));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 100));
    // The rectangle is given relative to the pivot: 100 x 100 with the pivot at 0.5 starts at -50.
    EXPECT_EQ(rect->rect(), Rect(-50, -50, 100, 100));
}

TEST_F(UIModel, OffsetsAndTheRectFollowTheParentAndTheAnchors) {
    auto* parentObject = RectTransform::CreateUIObject("P", nullptr);
    RectTransform::Of(parentObject)->SetSizeDelta({400, 200});
    auto* rect = RectTransform::Of(RectTransform::CreateUIObject("C", parentObject));
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With anchors on the parent's corners the size delta is added to the parent's size: 400 - 20
    // = 380 and 200 - 40 = 160. The central pivot splits the difference evenly, so the offsets are
    // 10 and -10 across, 20 and -20 up.
    rect->SetSizeDelta({-20, -40});
    EXPECT_EQ(rect->rect().size(), Vector2(380, 160));
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-10, -20));
    // Moving one corner must leave the opposite one in place, so size and position change
    // together: the width becomes 400 - 10 - 30 = 360.
    rect->SetOffsetMax({-30, -20});
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -20));
    // Asks for a final width, not a size delta; the anchors still span 400, so the delta has to
    // come out as -300.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rect->rect().width, 100);
}

TEST_F(UIModel, InsetsFromTheFourEdgesWithSizeZeroFillTheParent) {
    auto* rect = RectTransform::Of(RectTransform::CreateUIObject("R", nullptr));
    // Starts off centre and with a depth, so the test can tell that the insets clear x and y but
    // keep z at 7.
    rect->SetAnchoredPosition3D({5, 6, 7});
    for (auto edge : {RectTransform::Edge::Bottom, RectTransform::Edge::Top,
                      RectTransform::Edge::Left, RectTransform::Edge::Right}) {
        // Each call settles one axis only, and the later edge of a pair replaces the earlier one.
        // Inset and size of zero leave position and size delta at zero, so stretching the anchors
        // afterwards fills the parent exactly.
        rect->SetInsetAndSizeFromParentEdge(edge, 0, 0);
    }
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    EXPECT_EQ(rect->sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(rect->anchoredPosition3D(), Vector3(0, 0, 7));
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    EXPECT_EQ(rect->anchorMin().y, 1.0f);
    // The anchor is the top edge and the pivot lies in the middle of the 50 high rectangle: -(10 +
    // 25) = -35.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -35.0f);
}

TEST_F(UIModel, ScaleAndRotationGoThroughTheTransform) {
    auto* go = RectTransform::CreateUIObject("R", nullptr);
    auto* rect = RectTransform::Of(go);
    rect->SetLocalScale({2, 3, 4});
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 3, 4));
    rect->SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(rect->localEulerAngles().z, 90.0f, 1e-3);
}

TEST_F(UIModel, NestedCanvasesSortByTheirOwnOrderOnlyWhenOverriding) {
    auto* rootObject = RectTransform::CreateUIObject("Root", nullptr);
    auto* root = rootObject->AddComponent<Canvas>();
    root->SetSortingOrder(2);
    auto* childObject = RectTransform::CreateUIObject("Page", rootObject);
    auto* child = childObject->AddComponent<Canvas>();
    child->SetSortingOrder(9);
    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(child->isRootCanvas());
    EXPECT_EQ(child->rootCanvas(), root);
    // The child's own 9 is stored but has no effect yet; it renders with the root's 2 until it
    // overrides the sorting.
    EXPECT_EQ(child->renderOrder(), 2);
    child->SetOverrideSorting(true);
    EXPECT_EQ(child->renderOrder(), 9);
}

TEST_F(UIModel, EnabledGraphicsAreRegisteredWithTheirCanvas) {
    auto* canvasObject = RectTransform::CreateUIObject("Canvas", nullptr);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* imageObject = RectTransform::CreateUIObject("Icon", canvasObject);
    auto* image = imageObject->AddComponent<Image>();
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas), std::vector<Graphic*>{image});
    imageObject->SetActive(false);
    EXPECT_FALSE(GraphicRegistry::IsRegistered(image));
    imageObject->SetActive(true);
    EXPECT_TRUE(GraphicRegistry::IsRegistered(image));
    // Takes the image out by hand while its object is still active, so registration does not
    // depend on the active state alone.
    GraphicRegistry::UnregisterGraphicForCanvas(canvas, image);
    EXPECT_FALSE(GraphicRegistry::IsRegistered(image));
}

TEST_F(UIModel, AButtonRunsItsListenersOnlyWhenInteractable) {
    auto* go = RectTransform::CreateUIObject("Play", nullptr);
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(button->Press());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    button->SetInteractable(true);
    go->SetActive(false);
    EXPECT_FALSE(button->Press());
    // Three presses give one click: the ones on a disabled button and on an inactive object return
    // false and call no listener.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Navigation::defaultNavigation().mode, Navigation::Mode::Automatic);
}

TEST_F(UIModel, TheEventSystemKeepsTheSelectionAndItsInputModuleCanBeSwitchedOff) {
    auto* esObject = GameObject::Create("EventSystem");
    auto* es = esObject->AddComponent<EventSystem>();
    auto* module = esObject->AddComponent<StandaloneInputModule>();
    EXPECT_EQ(EventSystem::current(), es);
    auto* control = RectTransform::CreateUIObject("Play", nullptr)->AddComponent<Button>();
    // No event system is passed in; the selection lands in the current one, so es must exist
    // before this call.
    control->Select();
    EXPECT_EQ(es->currentSelectedGameObject(), control->gameObject());
    module->SetEnabled(false);
    EXPECT_FALSE(module->isActiveAndEnabled());
    es->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(UIModel, TheAnimatorPlaysStatesSetsParametersAndFollowsTriggers) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {"Idle", "In", "Out"};
    controller->defaultState = "Idle";
    // The trigger and the state it leads to share the name Out here.
    controller->triggerTransitions = {{"Out", "Out"}};
    controller->animationClips = {{"Panel_In", 0.5f}};
    // It is attached to In and Out but not to Idle, so entering the default state leaves no entry.
    struct Probe : StateMachineBehaviour {
        std::vector<std::string> entered;
        void OnStateEnter(Animator&, const std::string& state, int) override {
            entered.push_back(state);
        }
    };
    auto probe = std::make_shared<Probe>();
    controller->stateBehaviours["In"] = {probe};
    controller->stateBehaviours["Out"] = {probe};
    auto* go = GameObject::Create("A");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    go->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Play("In");
    EXPECT_EQ(animator->currentStateName(), "In");
    // An unknown state keeps the current one and logs a single warning.
    animator->Play("Missing");
    EXPECT_EQ(animator->currentStateName(), "In");
    EXPECT_EQ(log.sink->Count("State could not be found: Missing", LogLevel::Warning), 1u);
    animator->SetBool("IsLoop", true);
    EXPECT_TRUE(animator->GetBool("IsLoop"));
    // The transition happens inside the call, with no frame stepped, and uses up the trigger. A
    // trigger without a transition, such as Other below, stays set until it is reset.
    animator->SetTrigger("Out");
    EXPECT_EQ(animator->currentStateName(), "Out");
    EXPECT_FALSE(animator->GetTrigger("Out")) << "consumed by the transition";
    animator->SetTrigger("Other");
    EXPECT_TRUE(animator->GetTrigger("Other"));
    animator->ResetTrigger("Other");
    EXPECT_FALSE(animator->GetTrigger("Other"));
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"In", "Out"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->HasState(0, "Out"));
    // The same state name is found on layer 0 and not on layer 1.
    EXPECT_FALSE(animator->HasState(1, "Out"));
}

TEST_F(UIModel, TheScreenKeepsItsSizeAndSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetResolution(1000, 2000);
    // With no safe area set, it covers the whole new resolution. Once set it is kept as given: 50
    // + 1850 = 1900.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1000, 2000));
    Screen::SetSafeArea({0, 50, 1000, 1850});
    EXPECT_EQ(Screen::safeArea().yMax(), 1900);
    Screen::Reset();
    EXPECT_EQ(Screen::height(), 1920);
}

TEST_F(UIModel, LayersAreNamedAndUnknownNamesGiveMinusOne) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(8, "Popup");
    EXPECT_EQ(LayerMask::NameToLayer("Popup"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Popup");
}

// Logs the object's name with H or V for each pass. calls starts as null and is used unchecked, so
// it must be set before a rebuild reaches the component.
struct CountingLayout : Behaviour, ILayoutController {
    std::vector<std::string>* calls = nullptr;
    void SetLayoutHorizontal() override { calls->push_back(GetName() + "H"); }
    void SetLayoutVertical() override { calls->push_back(GetName() + "V"); }
};

TEST_F(UIModel, RebuildsRunTheLayoutControllersBelowTheRectangleHorizontalFirst) {
    std::vector<std::string> calls;
    auto* top = RectTransform::CreateUIObject("Top", nullptr);
    auto* a = top->AddComponent<CountingLayout>();
    a->calls = &calls;
    auto* child = RectTransform::CreateUIObject("Child", top);
    auto* b = child->AddComponent<CountingLayout>();
    b->calls = &calls;
    auto* rect = RectTransform::Of(top);
    // Marking only counts and queues: two marks give a count of 2, no call until the pending
    // rebuilds run, and then a single rebuild.
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    EXPECT_TRUE(LayoutRebuilder::IsMarked(rect));
    EXPECT_EQ(LayoutRebuilder::MarkCount(rect), 2);
    EXPECT_TRUE(calls.empty());
    LayoutRebuilder::RunPendingRebuilds();
    // The horizontal pass covers the whole subtree, parent before child, before the vertical pass
    // starts.
    EXPECT_EQ(calls, (std::vector<std::string>{"TopH", "ChildH", "TopV", "ChildV"}));
    EXPECT_FALSE(LayoutRebuilder::IsMarked(rect));
    calls.clear();
    // A forced rebuild runs at once and starts at the given rectangle, so the controller on the
    // parent is not called.
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(child));
    EXPECT_EQ(calls, (std::vector<std::string>{"ChildH", "ChildV"}));
    EXPECT_EQ(LayoutRebuilder::ForcedCount(RectTransform::Of(child)), 1);
}

TEST_F(UIModel, InstantiatedUIObjectsKeepTheirStoredValues) {
    auto* templ = E().CreateTemplate("Card");
    auto* rect = templ->AddComponent<RectTransform>();
    // The values differ from the defaults of 100 x 100 and a central pivot, so a copy that was
    // merely newly made would fail the checks.
    rect->SetSizeDelta({300, 80});
    rect->SetPivot({0, 1});
    templ->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    templ->AddComponent<Text>()->SetText("Hi");
    auto* copy = E().Instantiate(*templ);
    EXPECT_EQ(RectTransform::Of(copy)->sizeDelta(), Vector2(300, 80));
    EXPECT_EQ(RectTransform::Of(copy)->pivot(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    EXPECT_EQ(copy->GetComponent<Text>()->text(), "Hi");
}

}  // namespace
