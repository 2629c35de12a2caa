// The page-request entries of the controller base: guards, deferred requests, overlay slots,
// queries, event raisers and the request pools.
#include <deque>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "viewsystem/PageChanger.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

namespace {
// The pools are function-local statics, built on first use, so they work even when another
// static's initialiser asks for a request.
std::deque<std::shared_ptr<FullPageChanger>>& FullPool() {
    static std::deque<std::shared_ptr<FullPageChanger>> pool;
    return pool;
}
std::deque<std::shared_ptr<OverlayPageChanger>>& OverlayPool() {
    static std::deque<std::shared_ptr<OverlayPageChanger>> pool;
    return pool;
}
// Gives an empty string for a null page, so log messages and requests can be built without
// checking the page first.
std::string NameOf(const std::shared_ptr<ViewPage>& p) {
    return p ? p->name : std::string();
}

// Requests filled from the entries' arguments, every field set.
FullPageChanger FullRequest(std::string page, ViewControllerBase::Callback OnStart,
                            ViewControllerBase::Callback OnChanged,
                            ViewControllerBase::Callback OnComplete, bool waitPreviousPageFinish,
                            bool ignoreTimeScale, bool ignoreClickProtection,
                            ViewControllerBase::Models models) {
    FullPageChanger r;
    r.targetPage = std::move(page);
    r.OnStart = std::move(OnStart);
    r.OnChanged = std::move(OnChanged);
    r.OnComplete = std::move(OnComplete);
    r.waitPreviousPageFinish = waitPreviousPageFinish;
    r.ignoreTimeScale = ignoreTimeScale;
    r.ignoreClickProtection = ignoreClickProtection;
    r.models = std::move(models);
    return r;
}

// Sets neither tweenTime nor waitPreviousPageFinish, which keep the defaults of a new request.
OverlayPageChanger ShowRequest(std::string page, bool replayWhileSamePage,
                               ViewControllerBase::Callback OnStart,
                               ViewControllerBase::Callback OnChanged,
                               ViewControllerBase::Callback OnComplete, bool ignoreTimeScale,
                               bool ignoreClickProtection, ViewControllerBase::Models models) {
    OverlayPageChanger r;
    r.targetPage = std::move(page);
    r.replayWhileSamePage = replayWhileSamePage;
    r.OnStart = std::move(OnStart);
    r.OnChanged = std::move(OnChanged);
    r.OnComplete = std::move(OnComplete);
    r.ignoreTimeScale = ignoreTimeScale;
    r.ignoreClickProtection = ignoreClickProtection;
    r.models = std::move(models);
    return r;
}

// OnStart, OnChanged and models stay at their defaults, since the leave entries take no such
// arguments.
OverlayPageChanger LeaveRequest(std::string page, float tweenTime,
                                ViewControllerBase::Callback OnComplete, bool ignoreTransition,
                                bool ignoreTimeScale, bool ignoreClickProtection,
                                bool waitForShowFinish) {
    OverlayPageChanger r;
    r.targetPage = std::move(page);
    r.tweenTime = tweenTime;
    r.OnComplete = std::move(OnComplete);
    r.ignoreTransition = ignoreTransition;
    r.ignoreTimeScale = ignoreTimeScale;
    r.ignoreClickProtection = ignoreClickProtection;
    // The wait for the show travels in waitPreviousPageFinish; LeaveOverlayViewPage reads it there
    // to let a leave through while the page is still showing.
    r.waitPreviousPageFinish = waitForShowFinish;
    return r;
}

// A request from its pool, or a new one for the controller; reset either way.
template <class T, class Controller>
std::shared_ptr<T> TakeRequest(std::deque<std::shared_ptr<T>>& pool, Controller* controller) {
    std::shared_ptr<T> r;
    if (!pool.empty()) {
        // Taken from the front while RecoveryToPool adds at the back, so the request returned
        // longest ago is reused first.
        r = pool.front();
        pool.pop_front();
    } else {
        // The controller is passed only here. A pooled request is not given the current one, which
        // is why OnWakeUp and ResetStatics empty the pools.
        r = std::make_shared<T>(controller);
    }
    // Resetting happens on taking, not on returning, so no caller sees the fields of the previous
    // use. RecoveryToPool itself leaves them in place until then.
    r->Reset();
    return r;
}
}  // namespace

// Drops only the pools' references; a request that a caller still holds stays alive and may come
// back later through RecoveryToPool.
void ViewControllerBase::ClearRequestPools() {
    FullPool().clear();
    OverlayPool().clear();
}

// Without a live controller a new request is built with a null one.
std::shared_ptr<FullPageChanger> ViewControllerBase::FullPageChanger() {
    return TakeRequest(FullPool(), _incance.Get());
}

std::shared_ptr<OverlayPageChanger> ViewControllerBase::OverlayPageChanger() {
    return TakeRequest(OverlayPool(), _incance.Get());
}

// The runtime type picks the pool; a null request or one of another type is ignored. Return a
// request once and stop using it afterwards, because the next taker gets the same object and
// duplicates are not detected.
void ViewControllerBase::RecoveryToPool(std::shared_ptr<PageChanger> request) {
    // The type is qualified because, inside the class, the bare name means the static method that
    // hands out requests.
    if (auto full = std::dynamic_pointer_cast<ViewSystem::FullPageChanger>(request)) {
        FullPool().push_back(std::move(full));
    } else if (auto overlay = std::dynamic_pointer_cast<ViewSystem::OverlayPageChanger>(request)) {
        OverlayPool().push_back(std::move(overlay));
    }
}

size_t ViewControllerBase::PooledFullPageChangers() {
    return FullPool().size();
}
size_t ViewControllerBase::PooledOverlayPageChangers() {
    return OverlayPool().size();
}

// ---------------------------------------------------------------- full page change entry

std::shared_ptr<engine::Routine> ViewControllerBase::ChangePage(
    const ViewSystem::FullPageChanger& request) {
    // Only a reference into the request, valid during this call. The overload taking single fields
    // passes a temporary, so a routine that outlives the call needs its own copy of what it reads
    // after its first step.
    const std::string& targetViewPageName = request.targetPage;
    // Compares with the current page, not the one being entered: during a change from A to B a
    // request for A stops here, while one for B goes on. With no current page the check is
    // skipped. Deferred requests meet it again when their wait ends.
    if (currentViewPage && currentViewPage->name == targetViewPageName) {
        ViewSystemLog::LogWarning(
            "The ViewPage request to change is same as current ViewPage, nothing will happen!");
        return nullptr;
    }
    if (builtInClickProtection && request.ignoreClickProtection && changePageRoutine) {
        // waitPreviousPageFinish chooses between refusing the request and queueing it behind the
        // running change.
        if (!request.waitPreviousPageFinish) {
            ViewSystemLog::LogWarning(
                "Page is in Transition. You can set AutoWaitPreviousPageFinish to 'True' then page "
                "will auto transition "
                "to next page while previous page transition finished.");
            return nullptr;
        }
        // With A current, B entering and C requested, the log names A as leaving, B as entering
        // and C as next, and C is the page that WaitPrevious will change to.
        ViewSystemLog::LogWarning(
            "Page is in Transition but AutoWaitPreviousPageFinish Leaving page is [" +
            NameOf(currentViewPage) + "] Entering page is [" + NameOf(nextViewPage) +
            "] next page is [" + targetViewPageName + "]");
        // The first step runs inside StartCoroutine and must still see the previous change in
        // changePageRoutine, so the field is overwritten only afterwards.
        auto routine = StartCoroutine(WaitPrevious(request));
        // From here the field holds the waiting routine, so the wait lasts until the field is set
        // to null; the previous routine merely being done is not enough.
        changePageRoutine = routine;
        return routine;
    }
    auto routine = StartCoroutine(ChangePageBase(request));
    // A change that already ended in its first step (no such page, overlay page) is not running.
    if (routine && !routine->IsDone()) changePageRoutine = routine;
    // A routine that ended in its first step is returned as well. Null means refused, while a
    // non-null result may already be done.
    return routine;
}

std::shared_ptr<engine::Routine> ViewControllerBase::ChangePage(
    const std::string& targetViewPageName, Callback OnStart, Callback OnChanged,
    Callback OnComplete, bool AutoWaitPreviousPageFinish, bool ignoreTimeScale,
    bool ignoreClickProtection, Models models) {
    return ChangePage(FullRequest(targetViewPageName, std::move(OnStart), std::move(OnChanged),
                                  std::move(OnComplete), AutoWaitPreviousPageFinish,
                                  ignoreTimeScale, ignoreClickProtection, std::move(models)));
}

// The wait flag is passed as false because waiting belongs to ChangePage; this only builds the
// request and forwards to the virtual overload.
engine::Block ViewControllerBase::ChangePageBase(std::string viewPageName, Callback OnStart,
                                                 Callback OnChanged, Callback OnComplete,
                                                 bool ignoreTimeScale, bool ignoreClickProtection,
                                                 Models models) {
    return ChangePageBase(FullRequest(std::move(viewPageName), std::move(OnStart),
                                      std::move(OnChanged), std::move(OnComplete), false,
                                      ignoreTimeScale, ignoreClickProtection, std::move(models)));
}

namespace {
// A free coroutine taking a handle and the request by value. Both live in the coroutine's frame,
// so the caller's request may go away during the wait, and the controller is looked up again at
// each step instead of being kept as a pointer.
engine::Block WaitPreviousRun(engine::Handle<ViewControllerBase> self,
                              ViewSystem::FullPageChanger request) {
    while (self.Get() && self.Get()->changePageRoutine) co_yield nullptr;
    // Looked up anew because the loop also ends when the controller is gone; then the request is
    // dropped without calling its callbacks.
    auto* me = self.Get();
    if (!me) co_return;
    request.waitPreviousPageFinish = false;
    // With this flag false ChangePage cannot enter its transition branch, so the request is
    // neither deferred a second time nor refused for a running change.
    request.ignoreClickProtection = false;
    request.models.clear();
    // Goes through the public entry instead of ChangePageBase, so the same-page check is repeated
    // and changePageRoutine gets the new change.
    auto change = me->ChangePage(request);
    if (change) {
        // Yielding the change keeps this routine going until that change ends, so whoever waits on
        // the routine returned by the first ChangePage waits for the whole sequence.
        co_yield change;
    } else {
        // The change was refused, for instance because the target became the current page during
        // the wait. The routine then yields one step and ends.
        co_yield nullptr;
    }
}
}  // namespace

engine::Block ViewControllerBase::WaitPrevious(const ViewSystem::FullPageChanger& request) {
    return WaitPreviousRun(engine::Handle<ViewControllerBase>(this), request);
}

engine::Block ViewControllerBase::WaitPrevious(std::string viewPageName, Callback OnStart,
                                               Callback OnChanged, Callback OnComplete,
                                               bool ignoreTimeScale) {
    return WaitPrevious(FullRequest(std::move(viewPageName), std::move(OnStart),
                                    std::move(OnChanged), std::move(OnComplete), false,
                                    ignoreTimeScale, false, {}));
}

// ---------------------------------------------------------------- overlay entries

std::string ViewControllerBase::GetOverlayStateKey(const ViewPage& vp) {
    // Pages with the same view state share one slot; a page without a state gets its own. A page
    // "Shop" with state "Popup" has the key "Popup", and with no state "vp_Shop". Look up and
    // remove slots with this key, not with the page name.
    return vp.viewState.empty() ? "vp_" + vp.name : vp.viewState;
}

std::shared_ptr<ViewControllerBase::OverlayPageStatus> ViewControllerBase::FindOverlaySlot(
    const std::string& key) const {
    // A linear search, as the slots sit in a vector to keep the order they were made in. The first
    // match wins, and an unknown key gives null.
    for (auto& [k, status] : overlayPageStatusDict) {
        if (k == key) return status;
    }
    return nullptr;
}

void ViewControllerBase::RemoveOverlaySlot(const std::string& key) {
    // An unknown key changes nothing. The status object itself lives on as long as a routine or
    // caller still shares it.
    std::erase_if(overlayPageStatusDict, [&](const auto& entry) { return entry.first == key; });
}

std::shared_ptr<engine::Routine> ViewControllerBase::ShowOverlayViewPage(
    const ViewSystem::OverlayPageChanger& request) {
    const std::string& viewPageName = request.targetPage;
    auto it = viewPages.find(viewPageName);
    if (it == viewPages.end()) {
        ViewSystemLog::LogError("No overlay viewPage match the name: " + viewPageName + "  found");
        return nullptr;
    }
    auto vp = it->second;
    // Set before the slot checks, so a call refused below has changed it too; an unknown page name
    // leaves it alone.
    nextOverlayViewPage = vp;
    // The slot is found by state, so it may hold a different page from the one requested.
    if (auto status = FindOverlaySlot(GetOverlayStateKey(*vp))) {
        if (status->IsTransition() && builtInClickProtection && request.ignoreClickProtection) {
            ViewSystemLog::LogError("The Overlay page with same state " + vp->name +
                                    " is in Transition, ignore the ShowOverlayViewPage call.");
            return nullptr;
        }
        // Refuses only a repeat of the same page. If slot "Popup" holds A and B of the same state
        // is requested, the names differ and the show goes on; A itself gets through only with
        // replayWhileSamePage.
        if (status->viewPage && status->viewPage->name == viewPageName &&
            !request.replayWhileSamePage) {
            ViewSystemLog::LogError("The Overlay page " + vp->name +
                                    " is in already exsit, ignore the ShowOverlayViewPage call.");
            return nullptr;
        }
    }
    // Unlike LeaveOverlayViewPage, this does not store the routine in the slot's status; the
    // caller only gets it returned.
    return StartCoroutine(ShowOverlayViewPageBase(vp, request));
}

std::shared_ptr<engine::Routine> ViewControllerBase::ShowOverlayViewPage(
    const std::string& viewPageName, bool RePlayOnShowWhileSamePage, Callback OnStart,
    Callback OnChanged, Callback OnComplete, bool ignoreTimeScale, bool ignoreClickProtection,
    Models models) {
    return ShowOverlayViewPage(ShowRequest(
        viewPageName, RePlayOnShowWhileSamePage, std::move(OnStart), std::move(OnChanged),
        std::move(OnComplete), ignoreTimeScale, ignoreClickProtection, std::move(models)));
}

engine::Block ViewControllerBase::ShowOverlayViewPageBase(std::shared_ptr<ViewPage> vp,
                                                          bool RePlayOnShowWhileSamePage,
                                                          Callback OnStart, Callback OnChanged,
                                                          Callback OnComplete, bool ignoreTimeScale,
                                                          bool ignoreClickProtection,
                                                          Models models) {
    // The name is copied first because vp is moved in the call below, and C++ does not fix the
    // order in which arguments are evaluated.
    const std::string name = NameOf(vp);
    return ShowOverlayViewPageBase(
        std::move(vp), ShowRequest(name, RePlayOnShowWhileSamePage, std::move(OnStart),
                                   std::move(OnChanged), std::move(OnComplete), ignoreTimeScale,
                                   ignoreClickProtection, std::move(models)));
}

std::shared_ptr<engine::Routine> ViewControllerBase::LeaveOverlayViewPage(
    const ViewSystem::OverlayPageChanger& request) {
    const std::string& viewPageName = request.targetPage;
    auto it = viewPages.find(viewPageName);
    if (it == viewPages.end()) {
        ViewSystemLog::LogError("No overlay viewPage match the name: " + viewPageName + "  found");
        return nullptr;
    }
    auto vp = it->second;
    nextOverlayViewPage = vp;
    // May be null: a leave is carried out even when no slot is live for the page.
    auto status = FindOverlaySlot(GetOverlayStateKey(*vp));
    if (status) {
        if (builtInClickProtection && request.ignoreClickProtection) {
            // A leave during the show is refused unless the request waits for the show to finish.
            // One during a running leave is refused below whatever that flag says.
            if (status->transition == OverlayPageStatus::Transition::Show &&
                !request.waitPreviousPageFinish) {
                ViewSystemLog::LogError("The Overlay page " + vp->name +
                                        " is in Transition, ignore the LeaveOverlayViewPage call.");
                return nullptr;
            }
            if (status->transition == OverlayPageStatus::Transition::Leave) {
                ViewSystemLog::LogError("The Overlay page " + vp->name +
                                        " is in Leaving, ignore the LeaveOverlayViewPage call.");
                return nullptr;
            }
        }
    } else {
        ViewSystemLog::LogError("No live overlay viewPage of name: " + viewPageName +
                                " found, try to fix.");
        // Builds a stand-alone status so the leave routine has a page and state to work on. It is
        // not added to overlayPageStatusDict, so FindOverlaySlot and IsOverlayTransition do not
        // see it.
        status = std::make_shared<OverlayPageStatus>();
        status->viewPage = vp;
        auto state = viewStates.find(vp->viewState);
        // A page whose state is not in the table gets a null view state, and nextViewState becomes
        // null with it.
        status->viewState = state != viewStates.end() ? state->second : nullptr;
        nextViewState = status->viewState;
    }
    auto routine = StartCoroutine(LeaveOverlayViewPageBase(status, request));
    // Stored after StartCoroutine, so the routine's first step runs before pageChangeRoutine
    // refers to it.
    status->pageChangeRoutine = routine;
    return routine;
}

std::shared_ptr<engine::Routine> ViewControllerBase::LeaveOverlayViewPage(
    const std::string& viewPageName, float tweenTimeIfNeed, Callback OnComplete,
    bool ignoreTransition, bool ignoreTimeScale, bool ignoreClickProtection,
    bool waitForShowFinish) {
    return LeaveOverlayViewPage(LeaveRequest(viewPageName, tweenTimeIfNeed, std::move(OnComplete),
                                             ignoreTransition, ignoreTimeScale,
                                             ignoreClickProtection, waitForShowFinish));
}

engine::Block ViewControllerBase::LeaveOverlayViewPageBase(
    std::shared_ptr<OverlayPageStatus> overlayPageState, float tweenTimeIfNeed, Callback OnComplete,
    bool ignoreTransition, bool ignoreTimeScale, bool ignoreClickProtection,
    bool waitForShowFinish) {
    // Copied before the status is moved below, for the same reason as in the show overload; a null
    // status gives an empty name.
    const std::string name = overlayPageState ? NameOf(overlayPageState->viewPage) : std::string();
    return LeaveOverlayViewPageBase(
        std::move(overlayPageState),
        LeaveRequest(name, tweenTimeIfNeed, std::move(OnComplete), ignoreTransition,
                     ignoreTimeScale, ignoreClickProtection, waitForShowFinish));
}

// Starts the leave routines directly, bypassing LeaveOverlayViewPage: its transition checks do not
// apply, and neither nextOverlayViewPage nor the slots' pageChangeRoutine is set here. The leaves
// are started one after another without waiting for each other.
void ViewControllerBase::TryLeaveAllOverlayPage() {
    for (size_t i = 0; i < overlayPageStatusDict.size(); ++i) {
        // Copied so the status stays alive while its leave starts, even if that first step removes
        // the slot's entry.
        auto status = overlayPageStatusDict[i].second;
        // In order: a tween time of 0.4, no OnComplete, ignoreTransition on, and time scale, click
        // protection and waiting for the show all off.
        StartCoroutine(LeaveOverlayViewPageBase(status, 0.4f, nullptr, true, false, false, false));
    }
}

// ---------------------------------------------------------------- queries and raisers

bool ViewControllerBase::IsOverlayTransition() const {
    // Stops at the first slot in transition, in the order the slots were made. Each call that
    // finds one writes a warning, so polling this every frame logs every frame.
    for (auto& [key, status] : overlayPageStatusDict) {
        if (status && status->IsTransition()) {
            ViewSystemLog::LogWarning("Overlay is Transition Due to " + key + "is Transition");
            return true;
        }
    }
    return false;
}

// Returns the slot keys, not page names: a page with a view state appears under the state's name,
// one without as "vp_" plus its name. Slots that are still leaving are listed until they are
// removed.
std::vector<std::string> ViewControllerBase::GetCurrentOverpageNames() const {
    std::vector<std::string> names;
    for (auto& [key, status] : overlayPageStatusDict) names.push_back(key);
    return names;
}

// The events are static, so listeners hear every controller and tell them apart by sender. The
// raisers are virtual, so an override that does not call the base keeps the event from its
// listeners.
void ViewControllerBase::InvokeOnViewStateChange(ViewControllerBase* sender,
                                                 const ViewStateEventArgs& args) {
    OnViewStateChange.Invoke(sender, args);
}
void ViewControllerBase::InvokeOnViewPageChange(ViewControllerBase* sender,
                                                const ViewPageEventArgs& args) {
    OnViewPageChange.Invoke(sender, args);
}
// Carries the page about to leave and the one about to show, whereas the other page events carry a
// current and a last page.
void ViewControllerBase::InvokeOnViewPageChangeStart(ViewControllerBase* sender,
                                                     const ViewPageTrisitionEventArgs& args) {
    OnViewPageChangeStart.Invoke(sender, args);
}
void ViewControllerBase::InvokeOnViewPageChangeEnd(ViewControllerBase* sender,
                                                   const ViewPageEventArgs& args) {
    OnViewPageChangeEnd.Invoke(sender, args);
}
void ViewControllerBase::InvokeOnOverlayPageShow(ViewControllerBase* sender,
                                                 const ViewPageEventArgs& args) {
    OnOverlayPageShow.Invoke(sender, args);
}
void ViewControllerBase::InvokeOnOverlayPageLeave(ViewControllerBase* sender,
                                                  const ViewPageEventArgs& args) {
    OnOverlayPageLeave.Invoke(sender, args);
}

}  // namespace ViewSystem
