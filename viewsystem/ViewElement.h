#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/MicroRoutineRunner.h"
#include "viewsystem/UIRectFlag.h"
#include "viewsystem/ViewSystemComponentData.h"
#include "viewsystem/ViewSystemEase.h"

namespace engine {
class Animator;
class Component;
class CanvasGroup;
class Graphic;
class RectTransform;
class Selectable;
class Transform;
}  // namespace engine

namespace ViewSystem {

class ViewControllerBase;
class ViewElementAnimation;
class ViewElementGroup;
class ViewElementPool;
class ViewElementRuntimePool;
class ViewElementOverride;
class ViewRuntimeOverride;
struct ViewElementTransform;

// An editor-bound event whose handlers take one argument: a callback without arguments.
using ViewElementEvent = engine::UIEvent<std::function<void()>>;

// The component at the root of every piece of UI a page places. Its change-page, show and leave
// runs are routines on the controller's micro routine runner: the first step runs inside the
// call that starts it, later steps once per frame after the frame's update. Waits count the
// frame delta. Main thread only.
class ViewElement : public engine::Behaviour {
  public:
    enum class TransitionType : int32_t {
        Animator = 0,
        CanvasGroupAlpha = 1,
        ActiveSwitch = 2,
        ViewElementAnimation = 3,
        Custom = 4
    };
    enum class AnimatorTransitionType : int32_t { Direct = 0, Trigger = 1 };
    using UIRectFlag = ViewElementUIRectFlag;

    static constexpr const char* ButtonAnimationBoolKey = "IsLoop";

    ViewElement() = default;
    ~ViewElement() override;

    // Shared references of all elements, set by the controller at start-up.
    static engine::Handle<ViewElementRuntimePool> runtimePool;
    static engine::Handle<ViewElementPool> viewElementPool;
    static engine::Handle<ViewControllerBase> viewController;
    // Forgets the shared references (tests, controller teardown).
    static void ResetStatics();

    // ---- operations
    virtual std::vector<engine::Selectable*> GetSelectables();
    virtual void Setup();
    virtual void ChangePage(bool show, engine::Transform* parent,
                            const ViewElementTransform* placement = nullptr, int sortingOrder = 0,
                            float TweenTime = 0.0f, float delayIn = 0.0f,
                            bool ignoreTransition = false, bool reshowIfSamePage = false);
    virtual void OnShow(bool manual = false);
    virtual void OnLeave(bool NeedPool = true, bool ignoreTransition = false);
    virtual float GetOutDuration();
    virtual float GetInDuration();

    // ---- overrides, events, navigation and models (applied when a page places the element)
    // The element's runtime override, added to its object on first use.
    ViewRuntimeOverride* runtimeOverride();
    // RevertOverrides, the list, then the override attributes of every receiver.
    void ApplyOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
    void ApplyOverrides(const ViewElementOverride& overrideDatas);
    // The list alone: no revert, no attributes.
    void AddOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
    void AddOverrides(const ViewElementOverride& overrideDatas);
    void AddOverride(const ViewElementPropertyOverrideData& overrideData);
    // Forgets the handlers in force, restores the template values and the navigation.
    void RevertOverrides();
    void ApplyEvents(const std::vector<ViewElementEventData>& eventDatas);
    void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);
    void AddEvent(const ViewElementEventData& eventData,
                  engine::Component* scriptInstance = nullptr);
    // Fills the injection-marked members of every receiver.
    void ApplyModelInject();

    void RegisterLifeCycleObject(IViewElementLifeCycle* receiver);
    void UnRegisterLifeCycleObject(IViewElementLifeCycle* receiver);
    void OnChangedPage();
    void RefreshView();
    void Reshow() { OnShow(false); }
    // Applies stored rectangle values: the override's bits when given, else the placement's.
    void ApplyUIRect(const ViewElementTransform& placement,
                     std::optional<UIRectFlag> flagOverride = std::nullopt);
    bool IsShowed() const { return m_isShowed; }
    bool OnLeaveWorking() const { return m_onLeaveWorking; }
    // The leave finish: hides, hands back to the pool or destroys (see the leave run).
    void OnLeaveAnimationFinish();

    // Stops and forgets the change-page, show and leave runs and every running move.
    void NormalizeViewElement();
    void SetActive(bool active);

    // Cached look-ups.
    engine::RectTransform* uiRect();
    engine::CanvasGroup* canvasGroup();
    engine::Animator* animator();
    ViewElementAnimation* viewElementAnimation();
    ViewElementGroup* selfViewElementGroup();
    ViewElementGroup* parentViewElementGroup() const;
    std::vector<IViewElementLifeCycle*> lifeCyclesObjects() const;
    const std::vector<engine::Handle<engine::Graphic>>& allGraphics() const {
        return m_allGraphics;
    }
    bool hasLoopBool() const { return m_hasLoopBool; }
    size_t TweeningCount() const { return tweeningRoutines.size(); }
    bool HasChangePageRun() const { return static_cast<bool>(changePageRunner); }
    bool HasLeaveRun() const { return static_cast<bool>(leaveRunner); }

    void Awake() override;

    // ---- run-time state
    int sortingOrder = 0;
    int PoolKey = 0;

    // ---- settings (copied with the template)
    bool IsUnique = false;
    TransitionType transition = TransitionType::Animator;
    AnimatorTransitionType animatorTransitionType = AnimatorTransitionType::Direct;
    std::string AnimationStateName_In = "In";
    std::string AnimationStateName_Out = "Out";
    std::string AnimationStateName_Loop = "Loop";
    bool isSkipOutAnimation = false;
    float canvasInTime = 0.25f;
    float canvasOutTime = 0.25f;
    EaseStyle canvasInEase = EaseStyle::QuadEaseOut;
    EaseStyle canvasOutEase = EaseStyle::QuadEaseOut;
    ViewElementEvent OnShowHandle;
    ViewElementEvent OnLeaveHandle;
    // With the Custom transition: how long the leave lasts before the element finishes it
    // itself (seconds of frame time); its leave handler may finish it earlier. 0: at once.
    float customOutTime = 0.0f;
    std::function<void()> OnBeforeRecoveryToPool;
    bool needPool = true;
    bool DisableObjectOnComplete = true;
    bool DestroyIfNoPool = true;

  private:
    struct Receiver {
        IViewElementLifeCycle* hook = nullptr;
        std::weak_ptr<engine::Object> owner;
    };
    enum class HookLog { FullText, Message };
    enum class Direction { In, Out };

    // The length of the in (show) or out (leave) transition: the element's own group, then the
    // transition's setting of that direction. The directions differ in two points only: the out
    // clip of an animator counts 0.05 s short of its length, and the out duration is clamped to
    // [0, 2] s while the in duration is left as it is.
    float TransitionDuration(Direction direction);

    static engine::Block ChangePageRun(engine::Handle<ViewElement> self, bool show,
                                       engine::Handle<engine::Transform> parent,
                                       std::optional<ViewElementTransform> placement,
                                       float tweenTime, float delayIn, bool ignoreTransition,
                                       bool reshowIfSamePage, uint64_t run);
    static engine::Block ShowRun(engine::Handle<ViewElement> self, bool manual);
    static engine::Block LeaveRun(engine::Handle<ViewElement> self, bool needPoolArg,
                                  bool ignoreTransition, uint64_t generation);

    MicroRoutineHandle StartRun(engine::Block run);
    void StopRun(MicroRoutineHandle& handle);
    void ApplyAutoOverrideAttribute(engine::Component* component);
    void CallHooks(const char* hookName, HookLog logKind,
                   const std::function<void(IViewElementLifeCycle&)>& call);
    void PlaceWithoutMove(const std::optional<ViewElementTransform>& placement);
    void ReparentKeepingWorld(engine::Transform* parent);
    void StartShowTransition();
    void StartLeaveTransition(uint64_t generation);
    void FinishLeave(uint64_t generation);

    bool hasGroupSetup = false;
    engine::Handle<ViewElementGroup> m_parentViewElementGroup;
    engine::Handle<ViewElementGroup> m_selfViewElementGroup;
    engine::Handle<ViewRuntimeOverride> m_runtimeOverride;
    std::vector<Receiver> m_lifeCyclesObjects;
    bool m_hasLoopBool = false;
    engine::Handle<engine::CanvasGroup> m_canvasGroup;
    MicroRoutineHandle canvasGroupTween;
    MicroRoutineHandle viewElementAnimationRoutine;
    engine::Handle<engine::RectTransform> m_uiRect;
    engine::Handle<engine::Animator> m_animator;
    engine::Handle<ViewElementAnimation> m_viewElementAnimation;
    bool m_animatorLooked = false;
    bool m_animationLooked = false;
    std::vector<engine::Handle<engine::Graphic>> m_allGraphics;
    std::vector<MicroRoutineHandle> tweeningRoutines;
    MicroRoutineHandle changePageRunner;
    MicroRoutineHandle showRunner;
    bool m_onLeaveWorking = false;
    MicroRoutineHandle leaveRunner;
    bool m_isShowed = false;
    // Counts shows and leave starts, so that a Custom leave handler's late callback cannot
    // finish an element that was shown or left again since.
    uint64_t m_generation = 0;
    uint64_t m_finishedGeneration = 0;
    // Counts change-page runs. A stopped run can still be stepped once more in the runner's
    // current pass; it checks this after every wait and ends without acting.
    uint64_t m_changeRun = 0;
};

}  // namespace ViewSystem
