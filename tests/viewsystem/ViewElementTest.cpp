/*
 * Checks how a view element is shown, moved between parents, made to leave and handed back to the
 * runtime pool. The tests build a template, request a pooled copy of it, drive the copy through
 * ChangePage or directly through OnShow and OnLeave, and then compare flags, parent, log and
 * recycle queue. Hook calls land in one list shared through Hooks(), so a test clears it before
 * the phase it wants to look at. Delays, fades and tweens advance through Frame(), 0.1 s a call by
 * default, and the expected waits are counted in such frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ViewSystemFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewElementTransform.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using engine::Vector2;
using engine::Vector3;
using Hooklist = std::vector<std::string>;
using TT = ViewElement::TransitionType;

// Throws from OnBeforeShow and OnBeforeLeave.
class ThrowingHook : public ViewElementLifeCycle {
  public:
    ThrowingHook() = default;
    void OnBeforeShow() override { throw std::runtime_error("show broke"); }
    void OnBeforeLeave() override { throw std::runtime_error("leave broke"); }
};

// The base fixture resets the view system's statics, and Instance reads the static
// ViewController::runtimePool, so the controller has to be made here before a test asks for an
// element.
class ElementLife : public ViewSystemTest {
  protected:
    ElementLife() {
        // The base fixture registers HookRecorder and TopBar but not this type, so it is added
        // before a template can carry it.
        engine::TypeRegistry::Global()
            .Class<ThrowingHook>("Tests.ThrowingHook")
            .Base<ViewElementLifeCycle>();
        controller = MakeController(MakeData());
        Frame();  // the frame delta is 0.1 s from here on
    }

    // A pooled instance of a new template, with a recorder on its root.
    ViewElement* Instance(const std::string& name, TT transition = TT::ActiveSwitch) {
        auto* templ = MakeTemplate(name, transition);
        // The recorder goes on before configure runs, so it precedes the components a test adds. A
        // test that needs another order has to build its template itself.
        templ->AddComponent<HookRecorder>();
        // The changes are made to the template, not to the copy, so the requested instance has
        // them from the start.
        configure(templ);
        return ViewController::runtimePool->RequestViewElement(ElementOf(templ));
    }
    // Does nothing by default. A test assigns it before calling Instance, because a copy that was
    // already requested no longer sees the change.
    std::function<void(engine::GameObject*)> configure = [](engine::GameObject*) {};

    // The clips keep the Panel prefix whatever the element is called. The duration test below uses
    // them on an element named E, so finding a clip must not depend on the object's name.
    static std::shared_ptr<engine::AnimatorController> Controller(float inLength, float outLength) {
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {"In", "Out", "Disable"};
        c->animationClips = {{"Panel_In", inLength}, {"Panel_Out", outLength}};
        c->parameters = {{"IsLoop", engine::AnimatorControllerParameterType::Bool}};
        return c;
    }

    // Set once in the constructor and never deleted here; the object lives in the engine's scene.
    ViewController* controller = nullptr;
};

// With no tween time and no delay the whole show ends inside ChangePage, so no Frame() is needed.
// A null placement puts the element at position zero, and no page change run may be left behind.
TEST_F(ElementLife, AShowPlacesTheElementAndRunsItsHooksInsideTheCall) {
    auto* parent = MakeParent("Page");
    auto* ve = Instance("Row");
    EXPECT_FALSE(ve->gameObject()->activeSelf());
    ve->ChangePage(true, parent, nullptr, 3, 0.0f, 0.0f);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnChangePage(true)", "Row:OnBeforeShow", "Row:OnStartShow"}));
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_TRUE(ve->gameObject()->activeSelf());
    EXPECT_EQ(ve->transform()->parent(), parent);
    EXPECT_EQ(ve->sortingOrder, 3);
    EXPECT_EQ(ve->uiRect()->anchoredPosition3D(), Vector3::Zero());
    EXPECT_FALSE(ve->HasChangePageRun());
}

// ActiveSwitch has no out duration, so the leave finishes within the call. OnStartLeave marks the
// end of the leave, despite its name, and by then the element is only queued for recovery.
TEST_F(ElementLife, ALeaveRunsItsHooksBeforeAndAtTheEndAndHandsTheElementBack) {
    auto* parent = MakeParent("Page");
    auto* ve = Instance("Row");
    ve->ChangePage(true, parent, nullptr);
    Hooks().clear();
    ve->ChangePage(false, nullptr, nullptr);
    EXPECT_EQ(Hooks(),
              (Hooklist{"Row:OnChangePage(false)", "Row:OnBeforeLeave", "Row:OnStartLeave"}));
    EXPECT_FALSE(ve->IsShowed());
    EXPECT_FALSE(ve->OnLeaveWorking());
    // Under the pool's container, still active, waiting for the recovery.
    EXPECT_EQ(ve->transform()->parent(), controller->viewElementPool()->transform());
    EXPECT_TRUE(ve->gameObject()->activeSelf());
    EXPECT_EQ(ViewController::runtimePool->RecycleQueueCount(), 1u);
}

// The out clip lasts 0.5 s and the element waits 0.05 s less, that is 0.45 s. Three frames make
// 0.3 s, so only OnBeforeLeave has run; two more make 0.5 s, so OnStartLeave must have followed.
TEST_F(ElementLife, TheStartLeaveHookRunsAfterTheOutWait) {
    configure = [this](engine::GameObject* t) {
        t->AddComponent<engine::Animator>()->SetController(Controller(0.2f, 0.5f));
    };
    auto* ve = Instance("Panel", TT::Animator);
    ve->ChangePage(true, MakeParent("Page"), nullptr);
    EXPECT_EQ(ve->animator()->currentStateName(), "In");
    EXPECT_TRUE(ve->animator()->GetBool("IsLoop"));
    Hooks().clear();
    // The first argument asks for the return to the pool, the second for skipping the transition.
    // Here the out transition plays, so the element keeps working on its leave after the call
    // returns.
    ve->OnLeave(true, false);
    EXPECT_EQ(ve->animator()->currentStateName(), "Out");
    EXPECT_FALSE(ve->animator()->GetBool("IsLoop"));
    EXPECT_EQ(Hooks(), (Hooklist{"Panel:OnBeforeLeave"}));
    EXPECT_TRUE(ve->OnLeaveWorking());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Hooks().size(), 1u) << "0.45 s have not passed yet";
    Frame();
    Frame();
    EXPECT_EQ(Hooks(), (Hooklist{"Panel:OnBeforeLeave", "Panel:OnStartLeave"}));
    EXPECT_FALSE(ve->IsShowed());
}

// The same animator setup as above, but with the transition skipped: both leave hooks run at once
// although the out clip has a length, and the animator stays in its In state.
TEST_F(ElementLife, AnIgnoredTransitionEndsTheLeaveWithinTheCall) {
    configure = [this](engine::GameObject* t) {
        t->AddComponent<engine::Animator>()->SetController(Controller(0.2f, 0.5f));
    };
    auto* ve = Instance("Panel", TT::Animator);
    ve->ChangePage(true, MakeParent("Page"), nullptr);
    Hooks().clear();
    ve->OnLeave(false, true);
    EXPECT_EQ(Hooks(), (Hooklist{"Panel:OnBeforeLeave", "Panel:OnStartLeave"}));
    EXPECT_EQ(ve->animator()->currentStateName(), "In") << "no out transition is played";
    EXPECT_FALSE(ve->gameObject()->activeSelf())
        << "NeedPool false deactivates it under its parent";
    EXPECT_EQ(ViewController::runtimePool->RecycleQueueCount(), 0u);
}

TEST_F(ElementLife, DurationsFollowTheAnimatorClipsAndTheFadeTimes) {
    struct Case {
        TT transition;
        float inClip, outClip;
        float expectedIn, expectedOut;
    };
    // The in duration is the clip length as it stands. The out duration is the clip length less
    // 0.05 s, held between 0 and 2: 0.03 gives 0, 1.05 gives 1.0, and 3.0 gives 2.95 and so 2.0.
    // The fade ignores the clips and uses its own default times of 0.25 s, while ActiveSwitch and
    // Custom come out as 0.
    const Case cases[] = {
        {TT::Animator, 0.2f, 0.03f, 0.2f, 0.0f},
        {TT::Animator, 3.0f, 3.0f, 3.0f, 2.0f},
        {TT::Animator, 1.0f, 1.05f, 1.0f, 1.0f},
        {TT::CanvasGroupAlpha, 5.0f, 5.0f, 0.25f, 0.25f},
        {TT::ActiveSwitch, 5.0f, 5.0f, 0.0f, 0.0f},
        {TT::Custom, 5.0f, 5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Captures the current case by reference, so it is assigned anew in each round, before
        // Instance calls it.
        configure = [&](engine::GameObject* t) {
            t->AddComponent<engine::Animator>()->SetController(Controller(c.inClip, c.outClip));
        };
        auto* ve = Instance("E", c.transition);
        EXPECT_NEAR(ve->GetInDuration(), c.expectedIn, 1e-5)
            << static_cast<int>(c.transition) << " " << c.inClip;
        EXPECT_NEAR(ve->GetOutDuration(), c.expectedOut, 1e-5)
            << static_cast<int>(c.transition) << " " << c.outClip;
    }
}

TEST_F(ElementLife, OnlyTheOutDurationIsBoundedToTwoSeconds) {
    struct Case {
        float inTime, outTime;
        float expectedIn, expectedOut;
    };
    // The middle row shows the difference: 3.0 s stays 3.0 on the way in but becomes 2.0 on the
    // way out. Unlike an animator clip, a fade time has nothing taken off, so 1.5 stays 1.5.
    const Case cases[] = {
        {1.5f, 1.5f, 1.5f, 1.5f},
        {3.0f, 3.0f, 3.0f, 2.0f},
        {0.0f, 2.5f, 0.0f, 2.0f},
    };
    for (const auto& c : cases) {
        configure = [&](engine::GameObject* t) {
            // Sets the fade times on the template's element; the durations are then read from the
            // copy, so this also relies on the copy keeping them.
            auto* e = ElementOf(t);
            e->canvasInTime = c.inTime;
            e->canvasOutTime = c.outTime;
        };
        auto* ve = Instance("E", TT::CanvasGroupAlpha);
        EXPECT_NEAR(ve->GetInDuration(), c.expectedIn, 1e-5) << c.inTime;
        EXPECT_NEAR(ve->GetOutDuration(), c.expectedOut, 1e-5) << c.outTime;
    }
}

// OnChangePage runs inside the call, while the show hooks wait for the 0.25 s delay. Two frames
// make 0.2 s, which is too early, and the third makes 0.3 s.
TEST_F(ElementLife, ADelayInHoldsTheShowForThatTime) {
    auto* ve = Instance("Row");
    ve->ChangePage(true, MakeParent("Page"), nullptr, 0, 0.0f, 0.25f);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnChangePage(true)"}));
    EXPECT_FALSE(ve->IsShowed());
    Frame();
    Frame();
    EXPECT_FALSE(ve->IsShowed());
    Frame();
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_EQ(Hooks().back(), "Row:OnStartShow");
}

// A placement with a parentPath is a child placement. When the parent is the one the element
// already has, neither a show nor a tween may start, even though a tween time of 0.4 s is passed.
TEST_F(ElementLife, ReplacingUnderTheSameParentWithAChildPlacementOnlyRunsTheChangeHooks) {
    auto* parent = MakeParent("Page");
    auto* ve = Instance("Row");
    ve->ChangePage(true, parent, nullptr);
    Hooks().clear();
    ViewElementTransform placement;
    placement.parentPath = "Slots/Top";
    ve->ChangePage(true, parent, &placement, 0, 0.4f);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnChangePage(true)"}));
    EXPECT_EQ(ve->TweeningCount(), 0u);
    // The last two arguments are the skipped transition, left off, and reshowIfSamePage, which
    // forces a new show under the same parent.
    ve->ChangePage(true, parent, &placement, 0, 0.4f, 0.0f, false, true);
    EXPECT_EQ(Hooks().back(), "Row:OnStartShow") << "reshowIfSamePage shows again";
}

// Without a parentPath the placement is relative to the page root. Position and scale are tweened,
// which gives the count of 2, while the size is set at once.
TEST_F(ElementLife, APageRootPlacementOfAShownElementMovesItWithoutANewShow) {
    auto* parent = MakeParent("Page");
    auto* ve = Instance("Row");
    ve->ChangePage(true, parent, nullptr);
    Hooks().clear();
    ViewElementTransform placement;
    placement.uiRectData.anchoredPosition = {0.0f, -100.0f, 0.0f};
    placement.uiRectData.localScale = {2.0f, 2.0f, 2.0f};
    placement.uiRectData.sizeDelta = {300.0f, 80.0f};
    ve->ChangePage(true, parent, &placement, 0, 0.4f);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnChangePage(true)"}));
    EXPECT_EQ(ve->uiRect()->sizeDelta(), Vector2(300, 80)) << "the other values apply at once";
    EXPECT_EQ(ve->TweeningCount(), 2u);
    EXPECT_EQ(ve->uiRect()->anchoredPosition3D(), Vector3::Zero());
    Frame();
    Frame();
    // After 0.2 s of 0.4 s only the range is checked, not the value -50, so the test does not
    // depend on the easing curve. Four more frames take the total to 0.6 s, past the end of the
    // tween.
    const float midway = ve->uiRect()->anchoredPosition3D().y;
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -100.0f);
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(ve->uiRect()->anchoredPosition3D(), Vector3(0, -100, 0));
    EXPECT_EQ(ve->uiRect()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(ve->IsShowed());
}

// A tween time below zero asks for a leave and a fresh show in place of a move. The whole sequence
// runs in one call, and the leave must skip the pool, or the element would be queued for recycling
// while it is on screen.
TEST_F(ElementLife, ANegativeTweenTimeLeavesAndShowsAgainUnderTheNewParent) {
    auto* first = MakeParent("First");
    auto* second = MakeParent("Second");
    auto* ve = Instance("Row");
    ve->ChangePage(true, first, nullptr);
    Hooks().clear();
    ve->ChangePage(true, second, nullptr, 0, -1.0f);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnChangePage(true)", "Row:OnBeforeLeave", "Row:OnStartLeave",
                                 "Row:OnBeforeShow", "Row:OnStartShow"}));
    EXPECT_EQ(CountLog("Try to ReShow ", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(ve->transform()->parent(), second);
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_EQ(ViewController::runtimePool->RecycleQueueCount(), 0u)
        << "the leave did not go to the pool";
}

// A refused show must leave the element not shown and must log one error that names it.
TEST_F(ElementLife, AShowWithoutAParentIsAnErrorAndPlacesNothing) {
    auto* ve = Instance("Row");
    ve->ChangePage(true, nullptr, nullptr);
    EXPECT_EQ(CountLog("Row does not set the parent for next viewpage.", engine::LogLevel::Error),
              1u);
    EXPECT_FALSE(ve->IsShowed());
}

// The template asks for an Animator transition but carries no such component. The element must
// still become visible, so the missing part costs the animation and not the show.
TEST_F(ElementLife, AMissingAnimatorFallsBackToTheActiveSwitchWithAnError) {
    auto* ve = Instance("Row", TT::Animator);
    ve->OnShow();
    EXPECT_TRUE(ve->gameObject()->activeSelf());
    EXPECT_EQ(CountLog("doesn't have a animator", engine::LogLevel::Error), 1u);
}

// The default in and out times are 0.25 s each. One frame of 0.1 s leaves the alpha between the
// ends, and four frames make 0.4 s, enough to complete the fade in either direction.
TEST_F(ElementLife, TheCanvasGroupFadeRunsFromZeroToOneOverTheInTime) {
    configure = [](engine::GameObject* t) { t->AddComponent<engine::CanvasGroup>(); };
    auto* ve = Instance("Fade", TT::CanvasGroupAlpha);
    ve->OnShow();
    EXPECT_FLOAT_EQ(ve->canvasGroup()->alpha(), 0.0f);
    Frame();
    const float partway = ve->canvasGroup()->alpha();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(ve->canvasGroup()->alpha(), 1.0f);
    ve->OnLeave();
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FLOAT_EQ(ve->canvasGroup()->alpha(), 0.0f);
}

// In manual mode an ordinary show still sets the shown flag and runs the hooks, but it neither
// activates the object nor passes the show on to the child. Only OnShow(true) does both.
TEST_F(ElementLife, AnOnlyManualGroupKeepsItsElementHiddenUntilAManualShow) {
    configure = [](engine::GameObject* t) {
        t->AddComponent<ViewElementGroup>()->OnlyManualMode = true;
        auto* child = engine::GameObject::CreateChild("Child", t);
        child->AddComponent<engine::RectTransform>();
        child->AddComponent<ViewElement>()->transition = TT::ActiveSwitch;
    };
    auto* ve = Instance("Group");  // the group lists its child when the copy wakes
    // Looked up in the copy, since the child made in configure belongs to the template.
    auto* child = ve->gameObject()->Find("Child")->GetComponent<ViewElement>();
    ve->OnShow(false);
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_FALSE(ve->gameObject()->activeSelf());
    EXPECT_EQ(Hooks().back(), "Group:OnStartShow");
    EXPECT_FALSE(child->IsShowed());
    ve->OnShow(true);
    EXPECT_TRUE(ve->gameObject()->activeSelf());
    EXPECT_TRUE(child->IsShowed());
}

// Instance would put the recorder first, and a recorder ahead of the thrower would prove nothing.
// The four hooks must arrive although two of them threw in the component before, and each failure
// must be logged once.
TEST_F(ElementLife, AThrowingHookDoesNotStopTheLaterReceivers) {
    auto* templ = MakeTemplate("Row");  // the thrower comes before the recorder
    templ->AddComponent<ThrowingHook>();
    templ->AddComponent<HookRecorder>();
    auto* ve = ViewController::runtimePool->RequestViewElement(ElementOf(templ));
    ve->OnShow();
    ve->OnLeave(false, true);
    EXPECT_EQ(Hooks(), (Hooklist{"Row:OnBeforeShow", "Row:OnStartShow", "Row:OnBeforeLeave",
                                 "Row:OnStartLeave"}));
    EXPECT_EQ(CountLog("OnBeforeShow: std::runtime_error", engine::LogLevel::Error), 1u)
        << "full text";
    EXPECT_EQ(CountLog("OnBeforeLeave: leave broke", engine::LogLevel::Error), 1u) << "message";
}

// The callback belongs to one recovery only. The second show and leave therefore find it empty,
// and the count stays at 1.
TEST_F(ElementLife, TheRecoveryCallbackRunsOnceAndIsCleared) {
    auto* ve = Instance("Row");
    int calls = 0;
    ve->OnBeforeRecoveryToPool = [&] { ++calls; };
    ve->ChangePage(true, MakeParent("Page"), nullptr);
    ve->ChangePage(false, nullptr, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ve->OnBeforeRecoveryToPool);
    ve->ChangePage(true, MakeParent("Again"), nullptr);
    ve->ChangePage(false, nullptr, nullptr);
    EXPECT_EQ(calls, 1);
}

// The handler keeps its finish callback instead of calling it. The leave ends by itself, the
// element is shown again, and only then does the old callback arrive; it belongs to a finished
// leave and must change nothing.
TEST_F(ElementLife, ALateCustomLeaveCallbackDoesNotFinishAnElementShownAgain) {
    auto* ve = Instance("Row", TT::Custom);
    std::function<void()> finish;
    ve->OnLeaveHandle.AddListener([&](std::function<void()> done) { finish = std::move(done); });
    ve->OnShow();
    ve->OnLeave(false, false);  // no out time: the run finishes the element itself
    EXPECT_FALSE(ve->IsShowed());
    ve->OnShow();
    // An assertion that stops the test, because calling an empty std::function would throw.
    ASSERT_TRUE(finish);
    finish();
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_TRUE(ve->gameObject()->activeSelf());
}

// The handler calls done while OnLeave is still running. The leave's own ending comes on top of
// that, so the recovery count and the queue both have to stay at 1.
TEST_F(ElementLife, AnEarlyCustomLeaveCallbackFinishesTheElementOnce) {
    auto* ve = Instance("Row", TT::Custom);
    int recoveries = 0;
    ve->OnLeaveHandle.AddListener([](std::function<void()> done) { done(); });
    ve->OnShow();
    ve->OnBeforeRecoveryToPool = [&] { ++recoveries; };
    ve->OnLeave(true, false);
    EXPECT_FALSE(ve->IsShowed());
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(ViewController::runtimePool->RecycleQueueCount(), 1u);
}

// With a customOutTime there are two ways to end: the handler's callback at once, or the time
// running out. The loop takes the second way first, then the first.
TEST_F(ElementLife, ACustomLeaveWithAnOutTimeFinishesAtItsEndUnlessItsHandlerFinishesFirst) {
    for (const bool handlerFinishes : {false, true}) {
        SCOPED_TRACE(handlerFinishes);
        auto* ve = Instance("Row", TT::Custom);
        ve->customOutTime = 0.25f;
        EXPECT_FLOAT_EQ(ve->GetOutDuration(), 0.25f);
        std::function<void()> finish;
        ve->OnLeaveHandle.AddListener(
            [&](std::function<void()> done) { finish = std::move(done); });
        ve->OnShow();
        ve->OnLeave(false, false);
        ASSERT_TRUE(finish);
        if (handlerFinishes) {
            finish();
            EXPECT_FALSE(ve->IsShowed());
            continue;
        }
        // Frames of 0.1 s: 0.25 s have passed in the third.
        int frames = 0;
        // The limit of 10 frames keeps a leave that never ends from hanging the test; the check
        // for 3 would then fail.
        while (ve->IsShowed() && frames < 10) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, 3);
    }
}

// Waits at the yield and shows the element when it is stepped again, which puts the new show
// inside a pass of the controller's routines.
engine::Block ShowOnSecondStep(ViewElement* ve) {
    co_yield nullptr;
    ve->OnShow();
}

TEST_F(ElementLife, ALeaveStoppedInTheMiddleOfAPassDoesNotFinishTheElementShownAgain) {
    configure = [](engine::GameObject* t) { t->AddComponent<engine::CanvasGroup>(); };
    auto* ve = Instance("Fade", TT::CanvasGroupAlpha);
    // As long as one frame, so that the old leave would be due to finish in the same pass in which
    // the element is shown again.
    ve->canvasOutTime = 0.1f;
    ve->OnShow();
    // Started before OnLeave on purpose: the order of starting gives the order within a pass, and
    // the show has to come before the leave's step.
    controller->StartMicroRoutine(ShowOnSecondStep(ve));  // steps before the leave in each pass
    Hooks().clear();
    ve->OnLeave(true, false);
    Frame();  // the show comes first in the pass; the stopped leave is still stepped after it
    EXPECT_TRUE(ve->IsShowed());
    EXPECT_TRUE(ve->gameObject()->activeSelf());
    EXPECT_EQ(ViewController::runtimePool->RecycleQueueCount(), 0u);
    EXPECT_EQ(std::count(Hooks().begin(), Hooks().end(), "Fade:OnStartLeave"), 0);
    // A second pass makes sure that the stopped leave does not finish the element later either.
    Frame();
    EXPECT_TRUE(ve->IsShowed());
}

TEST_F(ElementLife, WithoutARuntimePoolALeaveToThePoolDestroysTheElement) {
    // Takes the pool away from the elements only. Instance goes through
    // ViewController::runtimePool and can still hand out a copy.
    ViewElement::runtimePool.Reset();
    auto* ve = Instance("Row");
    auto* go = ve->gameObject();
    // The handle turns false once the object is gone, so the test can ask about it without
    // touching the raw pointers. The destruction needs the Frame() below to take effect.
    engine::Handle<engine::GameObject> handle(go);
    ve->OnShow();
    ve->OnLeave(true, true);
    Frame();
    EXPECT_FALSE(handle);
}

// The root has no recorder here, so the calls can only come from the child. Just the component is
// destroyed, not the Label object, and after a frame the next show must no longer reach it.
TEST_F(ElementLife, ReceiversOnDescendantsRegisterThemselvesAndLeaveWhenDestroyed) {
    auto* templ = MakeTemplate("Row");
    auto* label = engine::GameObject::CreateChild("Label", templ);
    label->AddComponent<HookRecorder>();
    auto* ve = ViewController::runtimePool->RequestViewElement(ElementOf(templ));
    ve->OnShow();
    EXPECT_EQ(Hooks(), (Hooklist{"Label:OnBeforeShow", "Label:OnStartShow"}));
    engine::EngineObject::Destroy(ve->gameObject()->Find("Label")->GetComponent<HookRecorder>());
    Frame();
    Hooks().clear();
    ve->OnShow();
    EXPECT_TRUE(Hooks().empty());
}

}  // namespace
}  // namespace viewsystem_test
