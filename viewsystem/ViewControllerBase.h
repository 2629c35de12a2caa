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
#include "viewsystem/View.h"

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
    using PageEvent = engine::UIEvent<ViewControllerBase*, const Args&>;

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
    static std::vector<std::shared_ptr<ViewPageItem>> GetAllViewPageItemInViewPage(const ViewPage& vp);
    static std::vector<std::shared_ptr<ViewPageItem>> GetAllViewPageItemInViewState(const ViewState& vs);

    void Awake() override { OnWakeUp(); }
    void Start() override { OnFirstFrame(); }
    void LateUpdate() override;

    // Receives the exceptions of failing micro routines; writes them to the log by default.
    std::function<void(std::exception_ptr)> unhandledExceptionCallback;

    std::map<std::string, std::shared_ptr<ViewPage>> viewPages;
    std::map<std::string, std::shared_ptr<ViewState>> viewStates;
    std::shared_ptr<ViewPage> lastViewPage, currentViewPage;
    std::shared_ptr<ViewState> lastViewState, currentViewState;
    std::shared_ptr<ViewPage> nextViewPage, nextOverlayViewPage;
    std::shared_ptr<ViewState> nextViewState;
    std::shared_ptr<engine::Routine> changePageRoutine;

protected:
    virtual void OnWakeUp();
    virtual void OnFirstFrame();

private:
    std::unique_ptr<MicroRoutineRunner> m_microRoutineRunner;
};

}  // namespace ViewSystem
