/*
 * Runs the life of one view element: being placed under a page's parent, shown, moved, left, and
 * handed to a pool or destroyed. ChangePage starts a coroutine that picks the path and calls
 * OnShow or OnLeave, which start coroutines of their own; the shared controller drives them all.
 * Since these runs can outlast the element or be overtaken by a newer request, they hold handles
 * and compare counters: m_changeRun for page changes, m_generation for shows and leaves. Receivers
 * are told of each stage through CallHooks, which keeps their exceptions out of the runs. A leave
 * ends in OnLeaveAnimationFinish, reached through FinishLeave at most once per generation.
 */
#include "viewsystem/ViewElement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/FrameTime.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElementAnimation.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewElementTransform.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

using engine::Handle;
using engine::Vector3;

// These three handles are shared by all elements, and each user copes with an empty one: without a
// controller no run starts, and without a runtime pool a finished leave may destroy the object
// instead of queueing it.
engine::Handle<ViewElementRuntimePool> ViewElement::runtimePool;
engine::Handle<ViewElementPool> ViewElement::viewElementPool;
engine::Handle<ViewControllerBase> ViewElement::viewController;

void ViewElement::ResetStatics() {
    runtimePool.Reset();
    viewElementPool.Reset();
    viewController.Reset();
}

ViewElement::~ViewElement() = default;

// ---------------------------------------------------------------- look-ups

engine::RectTransform* ViewElement::uiRect() {
    // The lookup is repeated as long as the handle is empty, so a component added later is still
    // found.
    if (!m_uiRect) m_uiRect.Reset(engine::RectTransform::Of(gameObject()));
    return m_uiRect.Get();
}

engine::CanvasGroup* ViewElement::canvasGroup() {
    if (!m_canvasGroup) m_canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    return m_canvasGroup.Get();
}

// The element's own component wins over one in its children. The looked flag records a miss too,
// so the child search happens once; it is set only when a game object exists, so a call made too
// early does not use up the search.
engine::Animator* ViewElement::animator() {
    if (!m_animator && !m_animatorLooked && gameObject()) {
        m_animatorLooked = true;
        auto* a = GetComponent<engine::Animator>();
        if (!a) a = gameObject()->GetComponentInChildren<engine::Animator>(true);
        m_animator.Reset(a);
    }
    return m_animator.Get();
}

ViewElementAnimation* ViewElement::viewElementAnimation() {
    if (!m_viewElementAnimation && !m_animationLooked && gameObject()) {
        m_animationLooked = true;
        auto* a = GetComponent<ViewElementAnimation>();
        if (!a) a = gameObject()->GetComponentInChildren<ViewElementAnimation>(true);
        m_viewElementAnimation.Reset(a);
    }
    return m_viewElementAnimation.Get();
}

// One lookup is made and its result kept, null included, so a group added after the first call is
// not noticed.
ViewElementGroup* ViewElement::selfViewElementGroup() {
    if (!hasGroupSetup) {
        hasGroupSetup = true;
        m_selfViewElementGroup.Reset(GetComponent<ViewElementGroup>());
    }
    return m_selfViewElementGroup.Get();
}

ViewElementGroup* ViewElement::parentViewElementGroup() const {
    return m_parentViewElementGroup.Get();
}

// The owner is tested first because the hook is a raw pointer that dangles once its owner is gone.
std::vector<IViewElementLifeCycle*> ViewElement::lifeCyclesObjects() const {
    std::vector<IViewElementLifeCycle*> out;
    for (auto& r : m_lifeCyclesObjects) {
        if (!r.owner.expired()) out.push_back(r.hook);
    }
    return out;
}

std::vector<engine::Selectable*> ViewElement::GetSelectables() {
    return gameObject() ? gameObject()->GetComponentsInChildren<engine::Selectable>(false)
                        : std::vector<engine::Selectable*>{};
}

// ---------------------------------------------------------------- set-up and receivers

void ViewElement::Awake() {
    Setup();
}

// Rebuilds the receiver list from the object's components, so receivers added through
// RegisterLifeCycleObject before this call are dropped and must register again.
void ViewElement::Setup() {
    auto* go = gameObject();
    if (!go) return;
    m_parentViewElementGroup.Reset(go->GetComponentInParent<ViewElementGroup>());
    m_lifeCyclesObjects.clear();
    for (auto& c : go->components()) {
        if (c->IsDestroyed()) continue;
        if (auto* hook = dynamic_cast<IViewElementLifeCycle*>(c.get()))
            m_lifeCyclesObjects.push_back({hook, c});
    }
    // Graphics are gathered when no group is found upwards or the group found is the element's
    // own. Under another element's group, m_allGraphics stays as it was.
    auto* parentGroup = m_parentViewElementGroup.Get();
    if (!parentGroup || parentGroup == GetComponent<ViewElementGroup>()) {
        m_allGraphics.clear();
        for (auto* g : go->GetComponentsInChildren<engine::Graphic>(false))
            m_allGraphics.emplace_back(g);
    }
    // Remembers whether the animator really declares the loop parameter, so the show and leave
    // code sets the bool only where it exists.
    m_hasLoopBool = false;
    if (transition == TransitionType::Animator) {
        if (auto* a = animator()) {
            for (auto& p : a->parameters()) {
                if (p.name == ButtonAnimationBoolKey) m_hasLoopBool = true;
            }
        }
    }
}

// A receiver already in the list is not added twice, so it gets one call per hook. To be called at
// all it must be an engine::Object held by a shared_ptr, because CallHooks skips entries whose
// owner cannot be locked.
void ViewElement::RegisterLifeCycleObject(IViewElementLifeCycle* receiver) {
    if (!receiver) return;
    for (auto& r : m_lifeCyclesObjects) {
        if (r.hook == receiver) return;
    }
    auto* object = dynamic_cast<engine::Object*>(receiver);
    std::weak_ptr<engine::Object> owner;
    if (object) owner = object->weak_from_this();
    m_lifeCyclesObjects.push_back({receiver, owner});
}

// A CallHooks round already under way works on its own copy, so the removed receiver may still get
// that one call.
void ViewElement::UnRegisterLifeCycleObject(IViewElementLifeCycle* receiver) {
    std::erase_if(m_lifeCyclesObjects, [&](const Receiver& r) { return r.hook == receiver; });
}

// Each receiver is called inside its own try block, so one that throws is logged and the rest
// still run. The locked owner keeps the receiver's memory alive during the call, even if the hook
// destroys its own object.
void ViewElement::CallHooks(const char* hookName, HookLog logKind,
                            const std::function<void(IViewElementLifeCycle&)>& call) {
    auto receivers = m_lifeCyclesObjects;  // a hook may register or unregister receivers
    for (auto& r : receivers) {
        auto owner = r.owner.lock();
        if (!owner) continue;
        // An engine object can be destroyed while a shared_ptr still holds its memory, so a
        // successful lock alone is not enough to call it.
        if (auto* eo = dynamic_cast<engine::EngineObject*>(owner.get()); eo && eo->IsDestroyed())
            continue;
        try {
            call(*r.hook);
        } catch (...) {
            auto error = std::current_exception();
            std::string text;
            if (logKind == HookLog::FullText) {
                text = engine::DescribeException(error);
            } else {
                // The exception is thrown again because its message can be read only through a
                // typed catch; anything not derived from std::exception gets a fixed text.
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    text = e.what();
                } catch (...) {
                    text = "unknown exception";
                }
            }
            ViewSystemLog::LogError(std::string(hookName) + ": " + text, this);
        }
    }
}

void ViewElement::OnChangedPage() {
    CallHooks("OnChangedPage", HookLog::Message,
              [](IViewElementLifeCycle& h) { h.OnChangedPage(); });
}

void ViewElement::RefreshView() {
    CallHooks("RefreshView", HookLog::Message, [](IViewElementLifeCycle& h) { h.RefreshView(); });
}

// ---------------------------------------------------------------- runs

MicroRoutineHandle ViewElement::StartRun(engine::Block run) {
    // The run belongs to the controller, not to the element. Without a controller the result is
    // null, which StopRun accepts, so callers can store it unchecked.
    auto* controller = viewController.Get();
    if (!controller) {
        ViewSystemLog::LogError("No ViewController is running; the element's run cannot start",
                                this);
        return nullptr;
    }
    return controller->StartMicroRoutine(std::move(run));
}

// The caller's handle is cleared even when no controller is left to stop the run, so afterwards it
// can be treated as idle.
void ViewElement::StopRun(MicroRoutineHandle& handle) {
    if (!handle) return;
    if (auto* controller = viewController.Get()) controller->StopMicroRoutine(handle);
    handle.reset();
}

// Raising m_changeRun makes an older ChangePageRun return at its next check, should it still be
// resumed. The alpha tween and the animation routine are not stopped here; the transitions that
// start new ones do that.
void ViewElement::NormalizeViewElement() {
    ++m_changeRun;
    StopRun(changePageRunner);
    StopRun(showRunner);
    StopRun(leaveRunner);
    for (auto& t : tweeningRoutines) StopRun(t);
    tweeningRoutines.clear();
}

void ViewElement::SetActive(bool active) {
    if (gameObject() && gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

// Fields whose flag is not set keep their present values. With SizeDelta and Pivot set, for
// example, those two are written and position, anchors, rotation and scale stay. A given
// flagOverride replaces the placement's own flags completely.
void ViewElement::ApplyUIRect(const ViewElementTransform& placement,
                              std::optional<UIRectFlag> flagOverride) {
    auto* rect = uiRect();
    if (!rect) return;
    const UIRectFlag flag = flagOverride ? *flagOverride : placement.uiRectFlag;
    const auto& data = placement.uiRectData;
    if (HasFlag(flag, UIRectFlag::SizeDelta)) rect->SetSizeDelta(data.sizeDelta);
    if (HasFlag(flag, UIRectFlag::AnchoredPosition))
        rect->SetAnchoredPosition3D(data.anchoredPosition);
    if (HasFlag(flag, UIRectFlag::AnchorMax)) rect->SetAnchorMax(data.anchorMax);
    if (HasFlag(flag, UIRectFlag::AnchorMin)) rect->SetAnchorMin(data.anchorMin);
    if (HasFlag(flag, UIRectFlag::LocalEulerAngles))
        rect->SetLocalEulerAngles(data.localEulerAngles);
    if (HasFlag(flag, UIRectFlag::LocalScale)) rect->SetLocalScale(data.localScale);
    if (HasFlag(flag, UIRectFlag::Pivot)) rect->SetPivot(data.pivot);
}

// A placement counts here only if its parentPath is empty. Otherwise the parent defines the place,
// and the element sits at position zero with scale one, its size, anchors and pivot untouched.
void ViewElement::PlaceWithoutMove(const std::optional<ViewElementTransform>& placement) {
    if (placement && placement->parentPath.empty()) {
        ApplyUIRect(*placement);
        return;
    }
    if (auto* rect = uiRect()) {
        rect->SetAnchoredPosition3D(Vector3::Zero());
        rect->SetLocalScale(Vector3::One());
    }
}

// Keeping the world pose means the element does not jump on screen; its local values change
// instead, and the placement or tween that follows starts from those.
void ViewElement::ReparentKeepingWorld(engine::Transform* parent) {
    if (auto* t = transform()) t->SetParent(parent, true);
}

// NormalizeViewElement must run before the new run is created, because it raises the m_changeRun
// value that the run receives as its token. The placement is copied since the run may continue for
// many frames after the caller's object is gone.
void ViewElement::ChangePage(bool show, engine::Transform* parent,
                             const ViewElementTransform* placement, int sortingOrder_,
                             float TweenTime, float delayIn, bool ignoreTransition,
                             bool reshowIfSamePage) {
    sortingOrder = sortingOrder_;
    NormalizeViewElement();
    std::optional<ViewElementTransform> copy;
    if (placement) copy = *placement;
    changePageRunner = StartRun(ChangePageRun(
        Handle<ViewElement>(this), show, Handle<engine::Transform>(parent), std::move(copy),
        TweenTime, delayIn, ignoreTransition, reshowIfSamePage, m_changeRun));
}

// Takes one of four ways: leave, place and show, move while staying visible, or leave and show
// again. After every yield the element is resolved anew and the token compared, because it may
// have been destroyed or given another page change in the meantime.
engine::Block ViewElement::ChangePageRun(Handle<ViewElement> self, bool show,
                                         Handle<engine::Transform> parentHandle,
                                         std::optional<ViewElementTransform> placement,
                                         float tweenTime, float delayIn, bool ignoreTransition,
                                         bool reshowIfSamePage, uint64_t run) {
    ViewElement* me = self.Get();
    if (!me) co_return;
    me->CallHooks("OnChangePage", HookLog::FullText,
                  [show](IViewElementLifeCycle& h) { h.OnChangePage(show); });
    // A page without this element sends it towards the pool, and delayIn plays no part.
    if (!show) {
        me->OnLeave(true, ignoreTransition);
        me->changePageRunner.reset();
        co_return;
    }
    engine::Transform* parent = parentHandle.Get();
    if (!parent) {
        ViewSystemLog::LogError(
            me->gameObject()->GetName() + " does not set the parent for next viewpage.", me);
        me->changePageRunner.reset();
        co_return;
    }
    // An element that is hidden or still leaving has no visible position to move from, so it is
    // placed at once and then shown. The delay counts frame times: 0.5 at 0.25 per frame waits two
    // frames, and 0 goes straight on to OnShow.
    if (!me->m_isShowed || me->m_onLeaveWorking) {
        me->ReparentKeepingWorld(parent);
        me->PlaceWithoutMove(placement);
        for (float counter = 0.0f; counter < delayIn;) {
            counter += FrameDelta();
            co_yield nullptr;
            if (!(me = self.Get()) || me->m_changeRun != run) co_return;
        }
        me->OnShow(false);
        me->changePageRunner.reset();
        co_return;
    }

    // A placement with an empty parentPath always counts as a move, even under the same parent,
    // since its values may differ. Without one, only a change of parent does.
    const bool rootPlacement = placement && placement->parentPath.empty();
    engine::Transform* currentParent = me->transform() ? me->transform()->parent() : nullptr;
    const bool moves = rootPlacement || currentParent != parent;
    if (!moves) {
        if (reshowIfSamePage) me->OnShow(false);
        me->changePageRunner.reset();
        co_return;
    }
    // The element stays shown while it moves, so neither OnLeave nor OnShow is called and delayIn
    // is not waited.
    if (tweenTime >= 0.0f) {
        me->ReparentKeepingWorld(parent);
        auto* rect = me->uiRect();
        if (rect) {
            Handle<engine::RectTransform> rectHandle(rect);
            Vector3 targetPosition = Vector3::Zero();
            Vector3 targetScale = Vector3::One();
            std::function<void()> onPositionDone;
            // Position and scale are masked out because the tweens below bring them in gradually;
            // the other flagged fields are set at once. Flags of SizeDelta and AnchoredPosition,
            // for instance, write just the size here.
            if (rootPlacement) {
                me->ApplyUIRect(*placement,
                                WithoutFlags(placement->uiRectFlag, UIRectFlag::AnchoredPosition |
                                                                        UIRectFlag::LocalScale));
                targetPosition = placement->uiRectData.anchoredPosition;
                targetScale = placement->uiRectData.localScale;
            } else {
                // The position tween writes zero as its final value, so a ViewMarginFixer on the
                // element has to apply its value again afterwards. The element is looked up at
                // that moment because it may be gone by then.
                onPositionDone = [self] {
                    auto* element = self.Get();
                    auto* fixer = element ? element->GetComponent<ViewMarginFixer>() : nullptr;
                    if (fixer) fixer->ApplyModifyValue();
                };
            }
            auto move = me->StartRun(QuillbeamGames::EaseUtility::To(
                rect->anchoredPosition3D(), targetPosition, tweenTime, EaseStyle::QuadEaseOut,
                [rectHandle](Vector3 v) {
                    if (auto* r = rectHandle.Get()) r->SetAnchoredPosition3D(v);
                },
                onPositionDone));
            auto scale = me->StartRun(
                QuillbeamGames::EaseUtility::To(rect->localScale(), targetScale, tweenTime,
                                                EaseStyle::QuadEaseOut, [rectHandle](Vector3 v) {
                                                    if (auto* r = rectHandle.Get())
                                                        r->SetLocalScale(v);
                                                }));
            // Started tweens are kept so that the next NormalizeViewElement can stop them;
            // otherwise an old move would go on writing to the rect beside the new one.
            if (move) me->tweeningRoutines.push_back(move);
            if (scale) me->tweeningRoutines.push_back(scale);
        }
        me->changePageRunner.reset();
        co_return;
    }

    // A negative (or not-a-number) tween time: leave and show again under the new parent.
    for (float counter = 0.0f; counter < delayIn;) {
        counter += FrameDelta();
        co_yield nullptr;
        if (!(me = self.Get()) || me->m_changeRun != run) co_return;
    }
    // Passing false keeps the element out of the pool, since it is needed again right away; it is
    // deactivated when the leave completes.
    me->OnLeave(false, ignoreTransition);
    // OnLeaveAnimationFinish clears this flag, whether the leave ran its full time or a custom
    // handler ended it early.
    while (me->m_onLeaveWorking) {
        co_yield nullptr;
        if (!(me = self.Get()) || me->m_changeRun != run) co_return;
    }
    ViewSystemLog::LogWarning("Try to ReShow ", me);
    // Frames may have passed since the parent was first resolved, so it is looked up again before
    // use.
    if (!(parent = parentHandle.Get())) {
        me->changePageRunner.reset();
        co_return;
    }
    me->ReparentKeepingWorld(parent);
    me->PlaceWithoutMove(placement);
    // This is the second wait of delayIn on this path: a delay of 1 is counted once before the
    // leave and once more here.
    for (float counter = 0.0f; counter < delayIn;) {
        counter += FrameDelta();
        co_yield nullptr;
        if (!(me = self.Get()) || me->m_changeRun != run) co_return;
    }
    me->OnShow(false);
    me->changePageRunner.reset();
}

// The new generation makes an earlier leave stale. If leave 5 is pending and this raises the
// counter to 6, a late FinishLeave(5) from a custom handler does nothing, so the shown element is
// not hidden again.
void ViewElement::OnShow(bool manual) {
    StopRun(showRunner);
    StopRun(leaveRunner);
    ++m_generation;
    showRunner = StartRun(ShowRun(Handle<ViewElement>(this), manual));
}

// Has no yield, so the whole show happens in one step and the transition plays on in runs of its
// own. The element is resolved again after each round of hooks because a receiver may destroy it.
engine::Block ViewElement::ShowRun(Handle<ViewElement> self, bool manual) {
    ViewElement* me = self.Get();
    if (!me) co_return;
    me->m_isShowed = true;
    me->CallHooks("OnBeforeShow", HookLog::FullText,
                  [](IViewElementLifeCycle& h) { h.OnBeforeShow(); });
    if (!(me = self.Get())) co_return;
    me->SetActive(true);
    bool playTransition = true;
    // A group in manual-only mode ignores automatic shows: the element goes inactive again and
    // neither children nor transition start. It still counts as shown, and OnStartShow is still
    // called.
    if (auto* group = me->selfViewElementGroup()) {
        if (group->OnlyManualMode && !manual) {
            me->SetActive(false);
            playTransition = false;
        } else {
            group->OnShowChild();
        }
    }
    if (playTransition) me->StartShowTransition();
    me->CallHooks("OnStartShow", HookLog::FullText,
                  [](IViewElementLifeCycle& h) { h.OnStartShow(); });
    if (!(me = self.Get())) co_return;
    // Leaves only those of the gathered graphics that accept raycasts in the registry. It runs
    // after the element was activated.
    for (auto& g : me->m_allGraphics) {
        auto* graphic = g.Get();
        if (graphic && !graphic->raycastTarget()) {
            engine::GraphicRegistry::UnregisterGraphicForCanvas(graphic->canvas(), graphic);
        }
    }
    me->showRunner.reset();
}

// If the component needed by the chosen transition is missing, an error is logged and the element
// simply stays active, as with ActiveSwitch.
void ViewElement::StartShowTransition() {
    switch (transition) {
        case TransitionType::Animator:
            if (auto* a = animator()) {
                a->Play(AnimationStateName_In);
                if (m_hasLoopBool) a->SetBool(ButtonAnimationBoolKey, true);
            } else {
                ViewSystemLog::LogError(
                    "The ViewElement doesn't have a animator but the transition is set to "
                    "Animator, fallback to "
                    "activeswitch transition",
                    this);
            }
            break;
        case TransitionType::CanvasGroupAlpha:
            if (auto* group = canvasGroup()) {
                // Alpha is set to zero right away so the element is not seen at its old alpha
                // before the tween's first write. The previous tween is stopped because a fade-out
                // still running would write to the same alpha.
                group->SetAlpha(0.0f);
                StopRun(canvasGroupTween);
                Handle<engine::CanvasGroup> groupHandle(group);
                Handle<ViewElement> self(this);
                auto tween = StartRun(QuillbeamGames::EaseUtility::To(
                    0.0f, 1.0f, canvasInTime, canvasInEase,
                    [groupHandle](float a) {
                        if (auto* g = groupHandle.Get()) g->SetAlpha(a);
                    },
                    [self] {
                        if (auto* e = self.Get()) e->canvasGroupTween.reset();
                    }));
                canvasGroupTween = tween;
            } else {
                ViewSystemLog::LogError(
                    "The ViewElement doesn't have a CanvasGroup but the transition is set to "
                    "CanvasGroupAlpha, "
                    "fallback to activeswitch transition",
                    this);
            }
            break;
        case TransitionType::ActiveSwitch:
            break;
        case TransitionType::ViewElementAnimation:
            if (auto* animation = viewElementAnimation()) {
                // The in and out animations share this one handle, so starting either stops the
                // other.
                StopRun(viewElementAnimationRoutine);
                Handle<ViewElement> self(this);
                viewElementAnimationRoutine = StartRun(animation->PlayIn([self] {
                    if (auto* e = self.Get()) e->viewElementAnimationRoutine.reset();
                }));
            } else {
                ViewSystemLog::LogError(
                    "The ViewElement doesn't have a ViewElementAnimation but the transition is set "
                    "to "
                    "ViewElementAnimation, fallback to activeswitch transition",
                    this);
            }
            break;
        case TransitionType::Custom:
            // The handler gets an empty function, because nothing waits for a show to end; it must
            // not call it.
            OnShowHandle.Invoke(std::function<void()>());
            break;
    }
}

// An element bound for the pool is not deactivated by the leave itself, hence the negation. The
// raised generation goes into the run, so a later show or leave can be told apart from this one.
void ViewElement::OnLeave(bool NeedPool, bool ignoreTransition) {
    DisableObjectOnComplete = !NeedPool;
    StopRun(leaveRunner);
    const uint64_t generation = ++m_generation;
    leaveRunner =
        StartRun(LeaveRun(Handle<ViewElement>(this), NeedPool, ignoreTransition, generation));
}

// The run waits out the transition by time alone; it does not ask the animator or tween whether it
// has finished. With ignoreTransition or a duration of zero there is no yield, and the leave
// completes in the same step.
engine::Block ViewElement::LeaveRun(Handle<ViewElement> self, bool needPoolArg,
                                    bool ignoreTransition, uint64_t generation) {
    ViewElement* me = self.Get();
    if (!me) co_return;
    // Undoes the bool set on show. It is cleared even when the transition is ignored, so the
    // parameter does not stay on for the next use.
    if (me->transition == TransitionType::Animator && me->m_hasLoopBool) {
        if (auto* a = me->animator()) a->SetBool(ButtonAnimationBoolKey, false);
    }
    me->m_onLeaveWorking = true;
    me->needPool = needPoolArg;
    me->CallHooks("OnBeforeLeave", HookLog::Message,
                  [](IViewElementLifeCycle& h) { h.OnBeforeLeave(); });
    if (!(me = self.Get())) co_return;
    if (auto* group = me->selfViewElementGroup()) group->OnLeaveChild(ignoreTransition);
    // An element inactive in the hierarchy plays nothing, though the wait below still applies to
    // it.
    if (me->gameObject()->activeInHierarchy() && !ignoreTransition)
        me->StartLeaveTransition(generation);
    if (!ignoreTransition && !me->isSkipOutAnimation) {
        const float duration = me->GetOutDuration();
        float counter = 0.0f;
        while (duration > counter) {
            counter += FrameDelta();
            co_yield nullptr;
            // A replaced or stopped leave acts no more.
            if (!(me = self.Get()) || me->m_generation != generation) co_return;
        }
    }
    me->CallHooks("OnStartLeave", HookLog::Message,
                  [](IViewElementLifeCycle& h) { h.OnStartLeave(); });
    if (!(me = self.Get())) co_return;
    // The handle is cleared first because this run is about to end. FinishLeave does nothing if a
    // custom handler has already completed this generation.
    me->leaveRunner.reset();
    me->FinishLeave(generation);
}

void ViewElement::StartLeaveTransition(uint64_t generation) {
    switch (transition) {
        case TransitionType::Animator:
            try {
                auto* a = animator();
                if (!a) break;
                // The trigger is reset before it is set, so one left over from earlier does not
                // linger. In the other mode the state is played directly, with "Disable" as the
                // fallback when layer 0 has no out state.
                if (animatorTransitionType == AnimatorTransitionType::Trigger) {
                    a->ResetTrigger(AnimationStateName_Out);
                    a->SetTrigger(AnimationStateName_Out);
                } else if (a->HasState(0, AnimationStateName_Out)) {
                    a->Play(AnimationStateName_Out);
                } else {
                    a->Play("Disable");
                }
            } catch (...) {
                // Failures of the animator's leave calls are swallowed: the leave goes on.
            }
            break;
        case TransitionType::CanvasGroupAlpha:
            if (auto* group = canvasGroup()) {
                StopRun(canvasGroupTween);
                Handle<engine::CanvasGroup> groupHandle(group);
                Handle<ViewElement> self(this);
                // The fade starts from the present alpha, so leaving halfway through a fade-in
                // does not jump. From 0.4 it goes down to 0, still taking the full canvasOutTime.
                canvasGroupTween = StartRun(QuillbeamGames::EaseUtility::To(
                    group->alpha(), 0.0f, canvasOutTime, canvasOutEase,
                    [groupHandle](float a) {
                        if (auto* g = groupHandle.Get()) g->SetAlpha(a);
                    },
                    [self] {
                        if (auto* e = self.Get()) e->canvasGroupTween.reset();
                    }));
            } else {
                ViewSystemLog::LogError("No Canvas Group Found on this Object", this);
            }
            break;
        case TransitionType::ActiveSwitch:
            break;
        case TransitionType::ViewElementAnimation:
            if (auto* animation = viewElementAnimation()) {
                StopRun(viewElementAnimationRoutine);
                Handle<ViewElement> self(this);
                viewElementAnimationRoutine = StartRun(animation->PlayOut([self] {
                    if (auto* e = self.Get()) e->viewElementAnimationRoutine.reset();
                }));
            }
            break;
        case TransitionType::Custom: {
            // A handler that never calls back does not block the leave, because LeaveRun calls
            // FinishLeave itself after its wait.
            Handle<ViewElement> self(this);
            // The handler may finish the leave early; a call after the element was shown or
            // left again since is ignored.
            OnLeaveHandle.Invoke([self, generation] {
                if (auto* e = self.Get()) e->FinishLeave(generation);
            });
            break;
        }
    }
}

// Two guards keep completion to once per leave. If the counter has moved on, the leave is stale;
// if m_finishedGeneration matches, it was already done. When a handler finishes leave 7 early, the
// run's own call with 7 returns here.
void ViewElement::FinishLeave(uint64_t generation) {
    if (generation != m_generation || m_finishedGeneration == generation) return;
    OnLeaveAnimationFinish();
}

// The state flags are updated first, so that code called further down already sees the element as
// hidden and no longer leaving.
void ViewElement::OnLeaveAnimationFinish() {
    m_finishedGeneration = m_generation;
    m_isShowed = false;
    m_onLeaveWorking = false;
    // Forgotten, not stopped: a leave run that is still going ends on its own and then finds
    // the element finished.
    leaveRunner.reset();
    // Unlike the show, this takes out raycast targets as well, so a hidden element in the pool
    // does not stay registered.
    for (auto& g : m_allGraphics) {
        if (auto* graphic = g.Get())
            engine::GraphicRegistry::UnregisterGraphicForCanvas(graphic->canvas(), graphic);
    }
    if (DisableObjectOnComplete) SetActive(false);
    // A leave that is part of a reshow stops here, with the object kept for ChangePageRun.
    if (!needPool) return;
    if (auto* pool = runtimePool.Get()) {
        pool->QueueViewElementToRecovery(this);
        if (OnBeforeRecoveryToPool) {
            // The callback is moved out and cleared before it runs, so it fires once and may
            // itself install a new one. The explicit nullptr is needed because a moved-from
            // std::function has no specified content.
            auto callback = std::move(OnBeforeRecoveryToPool);
            OnBeforeRecoveryToPool = nullptr;
            callback();
        }
        // Back to the template's values before the element is reused.
        if (auto* o = runtimeOverride()) o->ResetToDefaultValues();
    } else if (DestroyIfNoPool) {
        // Reached only without a runtime pool. The recovery callback and the override reset are
        // skipped, and unless DestroyIfNoPool is set the object simply remains.
        engine::EngineObject::Destroy(gameObject());
    }
}

// ---------------------------------------------------------------- durations

namespace {
// The last "_"-separated part of a clip name.
std::string LastNamePart(const std::string& name) {
    // "Menu_Panel_Out" gives "Out", a name without an underscore is returned whole, and one ending
    // in an underscore gives an empty string.
    auto pos = name.rfind('_');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

// The state name need only occur within the last part, with case respected: "Panel_FadeOut"
// matches "Out", but "Out_Panel" does not. The first match wins. The pointer refers into the
// controller's clip list, so it must not be kept after that list changes.
const engine::AnimationClip* FindClip(engine::Animator* animator, const std::string& stateName) {
    if (!animator || !animator->runtimeAnimatorController()) return nullptr;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips) {
        if (LastNamePart(clip.name).find(stateName) != std::string::npos) return &clip;
    }
    return nullptr;
}
}  // namespace

float ViewElement::GetOutDuration() {
    return TransitionDuration(Direction::Out);
}

float ViewElement::GetInDuration() {
    return TransitionDuration(Direction::In);
}

// The result is the longest of the group's time and the element's own, so children can finish
// before their parent: a group time of 0.8 beats a canvasOutTime of 0.4. For Animator leaves the
// clip is cut by 0.05, so a clip of 1.0 counts as 0.95. A leave is then limited to 2, turning 3
// into 2.
float ViewElement::TransitionDuration(Direction direction) {
    const bool out = direction == Direction::Out;
    float a = 0.0f;
    if (auto* group = selfViewElementGroup()) {
        float g = out ? group->GetOutDuration() : group->GetInDuration();
        // Zero or negative group times are ignored, so the result never starts below zero.
        if (g > 0.0f) a = g;
    }
    switch (transition) {
        case TransitionType::ViewElementAnimation:
            if (auto* animation = viewElementAnimation())
                a = std::max(a, out ? animation->GetOutDuration() : animation->GetInDuration());
            break;
        case TransitionType::CanvasGroupAlpha:
            a = std::max(a, out ? canvasOutTime : canvasInTime);
            break;
        case TransitionType::Custom:
            // A custom show has no time of its own, so GetInDuration then gives just the group's
            // time, or zero.
            if (out) a = std::max(a, customOutTime);
            break;
        case TransitionType::Animator:
            if (auto* clip =
                    FindClip(animator(), out ? AnimationStateName_Out : AnimationStateName_In))
                a = std::max(a, out ? clip->length - 0.05f : clip->length);
            break;
        default:
            break;
    }
    // The leave is the element's own wait, so its length is bounded here; the show is waited by
    // the controller, which clamps what it waits.
    return out ? std::clamp(a, 0.0f, 2.0f) : a;
}

}  // namespace ViewSystem
