/*
 * Checks how tween groups play on a rect transform and how element groups gather and drive the
 * elements below them. The tween tests hand the routine from Play to the controller's
 * MicroRoutineRunner, look at the target straight after that call, then advance with Frame in
 * steps of 0.1 s. Later tests reach tweens through OnShow and OnLeave of an element, and copy one
 * template with a group inside a group to check membership, durations and show state. The last
 * test covers the state behaviour that links an animator to its element.
 */
#include <gtest/gtest.h>

#include "ViewSystemFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "viewsystem/ViewElementAnimation.h"
#include "viewsystem/ViewElementAnimationGroup.h"
#include "viewsystem/ViewElementGroup.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using engine::Vector3;
using TT = ViewElement::TransitionType;

// Holds the controller whose runner steps the routines, and a bare UI object for the tweens to
// change. Default member initialisers run before the constructor body, so the pointers assigned
// there stay set.
class Groups : public ViewSystemTest {
  protected:
    Groups() {
        controller = MakeBareController();
        Frame();
        target =
            engine::RectTransform::Of(engine::RectTransform::CreateUIObject("Target", nullptr));
    }
    MicroRoutineRunner& Runner() { return *controller->microRoutineRunner(); }
    ViewController* controller = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(Groups, AGroupWithNoTweenRunsItsCallbackInItsFirstStep) {
    ViewElementAnimationGroup group;
    int calls = 0;
    // AddRoutine takes the first step before it returns. With no toggle on, the group ends in that
    // step, so there is no handle and the callback has already run.
    EXPECT_EQ(Runner().AddRoutine(group.Play(target, [&] { ++calls; })), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(group.GetDuration(), 0.0f);
    EXPECT_FALSE(group.HasTweenAnimation());
}

TEST_F(Groups, TheDurationSumsDurationAndDelayOfTheEnabledTweens) {
    ViewElementAnimationGroup group;
    group.moveToggle = true;
    group.moveAnimation.duration = 0.4f;
    group.moveAnimation.delay = 0.1f;
    group.fadeToggle = true;
    group.fadeAnimation.duration = 0.3f;
    group.scaleAnimation.duration = 9.0f;  // not enabled
    // Move gives 0.4 + 0.1 and fade adds 0.3, which makes 0.8; the 9 s of the scale are left out
    // because its toggle is off. This is a sum although tweens play side by side, so it can exceed
    // the real playing time.
    EXPECT_FLOAT_EQ(group.GetDuration(), 0.8f);
}

TEST_F(Groups, TweensPlaySideBySideAndTheCallbackRunsOnceAfterTheLast) {
    target->gameObject()->AddComponent<engine::CanvasGroup>();
    ViewElementAnimationGroup group;
    group.moveToggle = true;
    group.moveAnimation.startValue = {0, -200, 0};
    group.moveAnimation.endValue = {0, 0, 0};
    group.moveAnimation.duration = 0.2f;
    group.fadeToggle = true;
    group.fadeAnimation.duration = 0.4f;
    int calls = 0;
    ASSERT_NE(Runner().AddRoutine(group.Play(target, [&] { ++calls; })), nullptr);
    // In the starting frame each tween takes its first step and one more (0.1 s of 0.4 s).
    EXPECT_FLOAT_EQ(target->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.25f);
    // After three more frames the 0.2 s move rests on its end value, yet the callback has not run:
    // it waits for the longest tween, not for the first one to end.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(target->anchoredPosition3D(), Vector3::Zero());
    EXPECT_EQ(calls, 0) << "the fade is still running";
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(target->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(Groups, AMoveWithUseViewSystemToEndsWhereThePageHasPlacedTheElement) {
    // Must be set before Play: with useViewSystemTo the move ends at the position the target
    // already has, not at endValue.
    target->SetAnchoredPosition3D({10, 20, 0});
    ViewElementAnimationGroup group;
    group.moveToggle = true;
    group.moveAnimation.startValue = {0, -500, 0};
    group.moveAnimation.useViewSystemTo = true;
    group.moveAnimation.duration = 0.2f;
    Runner().AddRoutine(group.Play(target, nullptr));
    // 0.1 s of 0.2 s has gone: x is midway from 0 to 10, and y is midway from -500 to 20, which is
    // -240.
    EXPECT_EQ(target->anchoredPosition3D(), Vector3(5, -240, 0))
        << "halfway after the starting frame";
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(target->anchoredPosition3D(), Vector3(10, 20, 0));
}

TEST_F(Groups, AFadeWithoutACanvasGroupLogsAndPlaysNothing) {
    ViewElementAnimationGroup group;
    group.fadeToggle = true;
    int calls = 0;
    // The missing component does not hold up the caller: the group ends in its first step and
    // still runs the callback.
    EXPECT_EQ(Runner().AddRoutine(group.Play(target, [&] { ++calls; })), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLog("UIFadeAnimation is set but no CanvasGroup found on target object",
                       engine::LogLevel::Error),
              1u);
}

TEST_F(Groups, TheElementAnimationTransitionPlaysTheInAndOutGroups) {
    auto* templ = MakeTemplate("Panel", TT::ViewElementAnimation);
    auto* animation = templ->AddComponent<ViewElementAnimation>();
    animation->inAnimation.scaleToggle = true;
    animation->inAnimation.scaleAnimation.duration = 0.2f;
    animation->outAnimation.moveToggle = true;
    animation->outAnimation.moveAnimation.endValue = {300, 0, 0};
    animation->outAnimation.moveAnimation.duration = 0.3f;
    auto* ve = ElementOf(E().Instantiate(*templ));
    // With this transition the element's durations are those of its in and out groups.
    EXPECT_FLOAT_EQ(ve->GetInDuration(), 0.2f);
    EXPECT_FLOAT_EQ(ve->GetOutDuration(), 0.3f);
    ve->OnShow();
    EXPECT_EQ(ve->uiRect()->localScale(), Vector3(0.5f, 0.5f, 0.5f))
        << "halfway after the starting frame";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ve->uiRect()->localScale(), Vector3::One());
    ve->OnLeave(false);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ve->uiRect()->anchoredPosition3D(), Vector3(300, 0, 0));
    EXPECT_FALSE(ve->IsShowed());
}

// Outer (group) > A, Inner (group) > B.
engine::GameObject* NestedTemplate(ViewSystemTest& t) {
    (void)t;
    auto* outer = engine::Engine::Current().CreateTemplate("Outer");
    outer->AddComponent<engine::RectTransform>();
    outer->AddComponent<ViewElement>()->transition = TT::ActiveSwitch;
    outer->AddComponent<ViewElementGroup>();
    auto* a = engine::GameObject::CreateChild("A", outer);
    a->AddComponent<engine::RectTransform>();
    // A is the one element here whose transition takes time, so the outer group's non-zero
    // duration can be traced to it. Its fade needs the CanvasGroup added below.
    a->AddComponent<ViewElement>()->transition = TT::CanvasGroupAlpha;
    a->AddComponent<engine::CanvasGroup>();
    auto* inner = engine::GameObject::CreateChild("Inner", outer);
    inner->AddComponent<engine::RectTransform>();
    inner->AddComponent<ViewElement>()->transition = TT::ActiveSwitch;
    inner->AddComponent<ViewElementGroup>();
    auto* b = engine::GameObject::CreateChild("B", inner);
    b->AddComponent<engine::RectTransform>();
    b->AddComponent<ViewElement>()->transition = TT::ActiveSwitch;
    return outer;
}

TEST_F(Groups, EachElementBelongsToTheNearestGroupAboveIt) {
    auto* copy = E().Instantiate(*NestedTemplate(*this));
    auto* outer = copy->GetComponent<ViewElementGroup>();
    auto* inner = copy->Find("Inner")->GetComponent<ViewElementGroup>();
    auto* a = copy->Find("A")->GetComponent<ViewElement>();
    auto* innerElement = copy->Find("Inner")->GetComponent<ViewElement>();
    auto* b = copy->Find("Inner/B")->GetComponent<ViewElement>();
    // The vectors are compared in order, so A must come before Inner. B is absent because Inner's
    // group is nearer to it.
    EXPECT_EQ(outer->GetChildElement(), (std::vector<ViewElement*>{a, innerElement}));
    EXPECT_EQ(inner->GetChildElement(), (std::vector<ViewElement*>{b}));
    EXPECT_EQ(inner->viewElement(), innerElement);
    // Durations come from the children: A fades for 0.25 s.
    EXPECT_FLOAT_EQ(copy->GetComponent<ViewElement>()->GetInDuration(), 0.25f);
    EXPECT_FLOAT_EQ(inner->GetInDuration(), 0.0f);
}

TEST_F(Groups, ShowingAndLeavingTheOwnerShowsAndHidesTheChildrenWithoutPooling) {
    auto* copy = E().Instantiate(*NestedTemplate(*this));
    auto* owner = copy->GetComponent<ViewElement>();
    auto* b = copy->Find("Inner/B")->GetComponent<ViewElement>();
    // The test calls the owner alone; B, two levels down, is reached through Inner and its group.
    owner->OnShow();
    EXPECT_TRUE(copy->Find("A")->GetComponent<ViewElement>()->IsShowed());
    EXPECT_TRUE(b->IsShowed());
    owner->OnLeave(false, true);
    EXPECT_FALSE(b->IsShowed());
    EXPECT_EQ(b->transform()->parent(), copy->Find("Inner")->transform())
        << "children never go to a pool";
}

TEST_F(Groups, AGroupWithoutChildrenAddsNothingToTheDurations) {
    auto* templ = MakeTemplate("Lonely", TT::ActiveSwitch);
    templ->AddComponent<ViewElementGroup>();
    auto* copy = E().Instantiate(*templ);
    EXPECT_FLOAT_EQ(copy->GetComponent<ViewElementGroup>()->GetInDuration(), 0.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<ViewElementGroup>()->GetOutDuration(), 0.0f);
    EXPECT_FLOAT_EQ(ElementOf(copy)->GetOutDuration(), 0.0f);
}

TEST_F(Groups, TheStateBehaviourRemembersTheElementOfAnAnimatorEnteringDisable) {
    auto controllerAsset = std::make_shared<engine::AnimatorController>();
    controllerAsset->states = {"In", "Disable"};
    auto behaviour = std::make_shared<ViewStateBehaviour>();
    controllerAsset->stateBehaviours["Disable"] = {behaviour};
    // The same behaviour object also sits on In, so the empty lookup after playing In shows that
    // it depends on which state is entered, not on being attached there.
    controllerAsset->stateBehaviours["In"] = {behaviour};
    auto* templ = MakeTemplate("Panel");
    auto* art = engine::GameObject::CreateChild("Art", templ);
    art->AddComponent<engine::Animator>()->SetController(controllerAsset);
    auto* copy = E().Instantiate(*templ);
    auto* animator = copy->Find("Art")->GetComponent<engine::Animator>();
    // Find is keyed by the instance ID of the animator's own object, not by that of the element.
    const int id = animator->gameObject()->GetInstanceID();
    animator->Play("In");
    EXPECT_EQ(ViewStateBehaviour::Find(id), nullptr);
    // Entering Disable during a transition records nothing, so the state is entered again below
    // with the transition over.
    animator->SetInTransition(true);
    animator->Play("Disable");
    EXPECT_EQ(ViewStateBehaviour::Find(id), nullptr);
    animator->SetInTransition(false);
    animator->Play("Disable");
    EXPECT_EQ(ViewStateBehaviour::Find(id), ElementOf(copy));
}

}  // namespace
}  // namespace viewsystem_test
