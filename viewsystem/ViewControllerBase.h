#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/UIEvent.h"
#include "viewsystem/MicroRoutineRunner.h"
#include "viewsystem/PageChanger.h"
#include "viewsystem/PageEvent.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewSystemUtilitys.h"
#include "viewsystem/ViewTable.h"

namespace engine {
class Canvas;
}

namespace ViewSystem {

// The page controller's base: the micro routine runner of all element runs, the page and
// state tables, the page events, and the shared steps of the page flows. The runner is
// stepped in LateUpdate, i.e. after every component's update of the frame.
class ViewControllerBase : public engine::Behaviour {
  public:
    struct ViewStateEventArgs {
        std::shared_ptr<ViewState> currentViewState;
        std::shared_ptr<ViewState> lastViewState;
    };
    struct ViewPageEventArgs {
        std::shared_ptr<ViewPage> currentViewPage;
        std::shared_ptr<ViewPage> lastViewPage;
    };
    struct ViewPageTrisitionEventArgs {
        std::shared_ptr<ViewPage> viewPageWillLeave;
        std::shared_ptr<ViewPage> viewPageWillShow;
    };
    template <class Args>
    using PageEvent = ViewSystem::PageEvent<ViewControllerBase*, const Args&>;
    using Callback = std::function<void()>;
    using Models = std::vector<std::shared_ptr<engine::Object>>;
    using OverlayPageStatus = ViewSystemUtilitys::OverlayPageStatus;
    // Live overlay slots in the order they were made.
    using OverlayPageStatusDict =
        std::vector<std::pair<std::string, std::shared_ptr<OverlayPageStatus>>>;

    ViewControllerBase();
    ViewControllerBase(const ViewControllerBase& other) = delete;
    ~ViewControllerBase() override;

    // Copied from the global setting at start-up.
    static float minimumTimeInterval;
    static bool builtInClickProtection;
    static engine::Handle<ViewControllerBase> _incance;

    static PageEvent<ViewStateEventArgs> OnViewStateChange;
    static PageEvent<ViewPageEventArgs> OnViewPageChange;
    static PageEvent<ViewPageTrisitionEventArgs> OnViewPageChangeStart;
    static PageEvent<ViewPageEventArgs> OnViewPageChangeEnd;
    static PageEvent<ViewPageEventArgs> OnOverlayPageShow;
    static PageEvent<ViewPageEventArgs> OnOverlayPageLeave;
    static void ClearPageEvents();

    // ---- page requests
    // A pooled request after Reset, or a new one; made with the live controller.
    static std::shared_ptr<ViewSystem::FullPageChanger> FullPageChanger();
    static std::shared_ptr<ViewSystem::OverlayPageChanger> OverlayPageChanger();
    static void RecoveryToPool(std::shared_ptr<PageChanger> request);
    static size_t PooledFullPageChangers();
    static size_t PooledOverlayPageChangers();
    static void ClearRequestPools();

    // ---- full page change
    // Each flow reads one request: its target page, callbacks and flags by name. The request is
    // read when the flow is called and not kept; the entries taking the fields one by one fill a
    // request and call the same flow.
    //
    // The change `request` describes (target, callbacks, waitPreviousPageFinish, ignoreTimeScale,
    // ignoreClickProtection, models), started (its first step has run), or nullptr when the
    // request is refused.
    std::shared_ptr<engine::Routine> ChangePage(const ViewSystem::FullPageChanger& request);
    std::shared_ptr<engine::Routine> ChangePage(
        const std::string& targetViewPageName, Callback OnStart = nullptr,
        Callback OnChanged = nullptr, Callback OnComplete = nullptr,
        bool AutoWaitPreviousPageFinish = false, bool ignoreTimeScale = false,
        bool ignoreClickProtection = false, Models models = {});
    // The change routine, not yet started (waiting for a previous change is the entry's part).
    virtual engine::Block ChangePageBase(const ViewSystem::FullPageChanger& request) = 0;
    engine::Block ChangePageBase(std::string viewPageName, Callback OnStart, Callback OnChanged,
                                 Callback OnComplete, bool ignoreTimeScale,
                                 bool ignoreClickProtection, Models models);
    // Waits until no change runs, then changes to the request's page with its callbacks and
    // ignoreTimeScale (no wait, no protection, no models) and waits for that change.
    engine::Block WaitPrevious(const ViewSystem::FullPageChanger& request);
    engine::Block WaitPrevious(std::string viewPageName, Callback OnStart, Callback OnChanged,
                               Callback OnComplete, bool ignoreTimeScale);
    bool IsPageTransition() const { return changePageRoutine != nullptr; }

    // ---- overlay pages
    // The show `request` describes (target, replayWhileSamePage, callbacks, ignoreTimeScale,
    // ignoreClickProtection, models), started, or nullptr when refused.
    std::shared_ptr<engine::Routine> ShowOverlayViewPage(
        const ViewSystem::OverlayPageChanger& request);
    std::shared_ptr<engine::Routine> ShowOverlayViewPage(
        const std::string& viewPageName, bool RePlayOnShowWhileSamePage = false,
        Callback OnStart = nullptr, Callback OnChanged = nullptr, Callback OnComplete = nullptr,
        bool ignoreTimeScale = false, bool ignoreClickProtection = false, Models models = {});
    // The leave `request` describes (target, tweenTime, OnComplete, ignoreTransition,
    // ignoreTimeScale, ignoreClickProtection, and waitPreviousPageFinish as waiting for the
    // page's show to finish), started, or nullptr when refused.
    std::shared_ptr<engine::Routine> LeaveOverlayViewPage(
        const ViewSystem::OverlayPageChanger& request);
    std::shared_ptr<engine::Routine> LeaveOverlayViewPage(
        const std::string& viewPageName, float tweenTimeIfNeed = 0.4f,
        Callback OnComplete = nullptr, bool ignoreTransition = false, bool ignoreTimeScale = false,
        bool ignoreClickProtection = false, bool waitForShowFinish = false);
    // The show and leave routines, not yet started; the page is `vp` (the request's target is
    // not read), the slot `overlayPageState`.
    virtual engine::Block ShowOverlayViewPageBase(
        std::shared_ptr<ViewPage> vp, const ViewSystem::OverlayPageChanger& request) = 0;
    engine::Block ShowOverlayViewPageBase(std::shared_ptr<ViewPage> vp,
                                          bool RePlayOnShowWhileSamePage, Callback OnStart,
                                          Callback OnChanged, Callback OnComplete,
                                          bool ignoreTimeScale, bool ignoreClickProtection,
                                          Models models);
    virtual engine::Block LeaveOverlayViewPageBase(
        std::shared_ptr<OverlayPageStatus> overlayPageState,
        const ViewSystem::OverlayPageChanger& request) = 0;
    engine::Block LeaveOverlayViewPageBase(std::shared_ptr<OverlayPageStatus> overlayPageState,
                                           float tweenTimeIfNeed, Callback OnComplete,
                                           bool ignoreTransition = false,
                                           bool ignoreTimeScale = false,
                                           bool ignoreClickProtection = false,
                                           bool waitForShowFinish = false);
    virtual void TryLeaveAllOverlayPage();
    static std::string GetOverlayStateKey(const ViewPage& vp);
    std::shared_ptr<OverlayPageStatus> FindOverlaySlot(const std::string& key) const;
    void RemoveOverlaySlot(const std::string& key);

    // ---- queries
    bool IsOverlayTransition() const;
    virtual bool HasOverlayPageLive() const { return !overlayPageStatusDict.empty(); }
    virtual bool IsOverPageLive(const std::string& key) const {
        return FindOverlaySlot(key) != nullptr;
    }
    virtual std::vector<std::string> GetCurrentOverpageNames() const;

    // ---- event raisers (nothing happens without listeners)
    virtual void InvokeOnViewStateChange(ViewControllerBase* sender,
                                         const ViewStateEventArgs& args);
    virtual void InvokeOnViewPageChange(ViewControllerBase* sender, const ViewPageEventArgs& args);
    virtual void InvokeOnViewPageChangeStart(ViewControllerBase* sender,
                                             const ViewPageTrisitionEventArgs& args);
    virtual void InvokeOnViewPageChangeEnd(ViewControllerBase* sender,
                                           const ViewPageEventArgs& args);
    virtual void InvokeOnOverlayPageShow(ViewControllerBase* sender, const ViewPageEventArgs& args);
    virtual void InvokeOnOverlayPageLeave(ViewControllerBase* sender,
                                          const ViewPageEventArgs& args);

    // The names of the live controller's states (read live from its table).
    static std::vector<std::string> viewStatesNames();
    // Puts every static back to its default (tests).
    static void ResetStatics();

    MicroRoutineHandle StartMicroRoutine(engine::Block routine);
    void StopMicroRoutine(const MicroRoutineHandle& routine);
    MicroRoutineRunner* microRoutineRunner() const { return m_microRoutineRunner.get(); }

    // The canvas on this object, else the first one among its children.
    virtual engine::Canvas* GetCanvas();
    virtual bool IsViewPageExsit(const std::string& viewPageName) = 0;

    // The running platform as an item exclusion bit (Nothing on desktop players).
    static ViewPageItem::PlatformOption platform();
    // The page's or state's items in list order, without those excluded on this platform.
    static std::vector<std::shared_ptr<ViewPageItem>> GetAllViewPageItemInViewPage(
        const ViewPage& vp);
    static std::vector<std::shared_ptr<ViewPageItem>> GetAllViewPageItemInViewState(
        const ViewState& vs);

    void Awake() override { OnWakeUp(); }
    void Start() override { OnFirstFrame(); }
    void LateUpdate() override;

    // Receives the exceptions of failing micro routines; writes them to the log by default.
    std::function<void(std::exception_ptr)> unhandledExceptionCallback;

    // In the order of the view data.
    ViewTable<std::shared_ptr<ViewPage>> viewPages;
    ViewTable<std::shared_ptr<ViewState>> viewStates;
    std::shared_ptr<ViewPage> lastViewPage, currentViewPage;
    std::shared_ptr<ViewState> lastViewState, currentViewState;
    std::shared_ptr<ViewPage> nextViewPage, nextOverlayViewPage;
    std::shared_ptr<ViewState> nextViewState;
    std::shared_ptr<engine::Routine> changePageRoutine;
    OverlayPageStatusDict overlayPageStatusDict;

  protected:
    virtual void OnWakeUp();
    virtual void OnFirstFrame();

  private:
    std::unique_ptr<MicroRoutineRunner> m_microRoutineRunner;
};

}  // namespace ViewSystem
