// The full page change and the overlay show and leave routines of the controller.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "utility/singletons/Yielders.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewElementTransform.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

namespace {
using Items = std::vector<std::shared_ptr<ViewPageItem>>;
using ElementHandles = std::vector<engine::Handle<ViewElement>>;

// Keeps one entry per item, with an empty handle for a null item. The handles are copies, so a
// list taken here does not follow later changes to an item's runtimeViewElement.
ElementHandles LiveHandles(const Items& items) {
    ElementHandles out;
    for (auto& item : items)
        out.push_back(item ? item->runtimeViewElement : engine::Handle<ViewElement>());
    return out;
}

std::vector<ViewElement*> Raw(const ElementHandles& handles) {
    std::vector<ViewElement*> out;
    for (auto& h : handles) out.push_back(h.Get());
    return out;
}

// Reads the templates and not the live instances, so the result does not depend on which runtime
// elements the items hold at the moment.
std::vector<ViewElement*> Templates(const Items& items) {
    std::vector<ViewElement*> out;
    for (auto& item : items) out.push_back(item ? item->viewElement() : nullptr);
    return out;
}

// Compares resolved pointers, so a null element matches an empty handle in the list. Callers
// building a leaving list may therefore keep or drop empty entries; SendAway ignores the ones that
// remain.
bool Contains(const ElementHandles& list, ViewElement* e) {
    return std::any_of(list.begin(), list.end(), [e](const auto& h) { return h.Get() == e; });
}

// With realtime set, the wait is meant to run on unscaled time, which is how the callers pass on
// ignoreTimeScale.
std::shared_ptr<engine::Yieldable> Wait(float seconds, bool realtime) {
    if (realtime) return QuillbeamGames::Yielders::GetRealtimeSecondsWait(seconds);
    return QuillbeamGames::Yielders::GetSecondsWait(seconds);
}

// Takes the list by value, so the caller's order is untouched. Null items count as order 0, and
// the stable sort keeps equal orders in sequence: orders 2, 0, 2 become 0, first 2, second 2.
Items SortedBySortingOrder(Items items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return (a ? a->sortingOrder : 0) < (b ? b->sortingOrder : 0);
    });
    return items;
}

// Leaving is a ChangePage call with false as its first argument and neither parent nor placement.
// A null element is accepted, so callers can pass a handle's result directly.
void SendAway(ViewElement* e, int sortingOrder = 0, bool ignoreTransition = false) {
    if (e)
        e->ChangePage(false, nullptr, nullptr, sortingOrder, 0.0f, 0.0f, ignoreTransition, false);
}

// Sets up the page's root: made or found, recorded on the page, padded by the page's setting.
void PreparePageRoot(ViewController& c, ViewPage& vp) {
    const auto* setting =
        c.viewSystemSaveData ? c.viewSystemSaveData->globalSetting.get() : nullptr;
    auto root = ViewSystemUtilitys::CreatePageTransform(
        ViewSystemUtilitys::GetPageRootName(vp), c.rootCanvasTransform(), vp.canvasSortOrder,
        setting ? setting->UIPageTransformLayerName : "Default");
    if (!root) return;
    // A root already recorded on the page is kept; the one from this call is recorded just when
    // there is none yet. ParentOf later reads this field for items without a parent path.
    if (!vp.runtimePageRoot) vp.runtimePageRoot = root->uiRect;
    if (auto* padding = root->safePadding.Get())
        padding->SetPaddingValue(c.GetSafePaddingSetting(vp));
}

// Stops the leave routine recorded on an overlay slot; true when one was running.
bool StopLeave(ViewController& c, ViewControllerBase::OverlayPageStatus& status) {
    // The slot lets go of its routine before anything else, so no finished or stopped routine
    // stays recorded there. A routine that had already ended counts as not running, and the result
    // is false.
    auto routine = std::move(status.pageChangeRoutine);
    status.pageChangeRoutine = nullptr;
    if (!routine || routine->IsDone()) return false;
    c.StopCoroutine(routine);
    return true;
}

// Clears the output first, so without a pool the caller gets null and skips its wait. Callers
// yield on the routine just when it exists and is not done yet.
void RecoveryNow(std::shared_ptr<engine::Routine>& out) {
    out = nullptr;
    if (auto* pool = ViewController::runtimePool.Get())
        out = pool->RecoveryQueuedViewElement(false);
}
}  // namespace

// Leaves the current selection alone unless the page takes part in navigation and names a first
// selected object, so passing a null page is harmless.
void ViewController::SetFocusTarget(const ViewPage* vp) {
    if (!vp || !vp->IsNavigation) return;
    auto* selected = vp->firstSelected();
    if (!selected) return;
    if (auto* es = engine::EventSystem::current())
        es->SetSelectedGameObject(selected->gameObject());
}

// An empty parent path means the page's own root; any other path is searched from the controller's
// transform. The result can be null when the root or the path does not exist.
engine::Transform* ViewController::ParentOf(const ViewPageItem&, const ViewPage& page,
                                            const ViewElementTransform& placement) {
    if (placement.parentPath.empty()) {
        auto* root = page.runtimePageRoot.Get();
        return root ? root->transform() : nullptr;
    }
    auto* own = transformCache();
    return own ? own->Find(placement.parentPath) : nullptr;
}

void ViewController::PlaceItem(ViewPageItem& item, ViewPage& page, const Models& models,
                               bool reshowIfSamePage) {
    auto* e = item.runtimeViewElement.Get();
    if (!e) return;
    // Must come before ApplyModelInject, since the page lookup takes its models from this static
    // list and not from a parameter.
    pageModelsCache = models;
    try {
        e->ApplyModelInject();
    } catch (...) {
        // One screen whose models cannot be resolved must not blank the whole page: the failure
        // is reported and the element is placed without the missing models.
        ViewSystemLog::LogError("Model injection of " + e->gameObject()->GetName() +
                                " failed: " + engine::DescribeException(std::current_exception()));
    }
    // Overrides, events and placement are applied whether or not the injection above succeeded.
    e->ApplyOverrides(item.overrideDatas);
    e->ApplyEvents(item.eventDatas);
    const auto& placement = item.GetCurrentViewElementTransform(&breakPointsStatus());
    auto* parent = ParentOf(item, page, placement);
    // Recorded for later: when an overlay above leaves and gives back a unique element,
    // LeaveOverlayRun reads this parent from the item of the overlay below.
    item.runtimeParent.Reset(parent);
    e->ChangePage(true, parent, &placement, item.sortingOrder, item.TweenTime, item.delayIn, false,
                  reshowIfSamePage);
}

void ViewController::UpdateCurrentViewStateAndNotifyEvent(const std::shared_ptr<ViewPage>& vp) {
    // The old page has to be saved before it is overwritten, because the event below reports both.
    // Showing the current page again makes the two equal.
    lastViewPage = currentViewPage;
    currentViewPage = vp;
    // Focus moves before the event goes out, so a handler that selects something else has the last
    // word.
    SetFocusTarget(vp.get());
    InvokeOnViewPageChange(this, ViewPageEventArgs{currentViewPage, lastViewPage});
    if (!vp) return;
    auto it = viewStates.find(vp->viewState);
    if (it == viewStates.end()) {
        // A full page without a known state has sent the state's elements away: keeping the old
        // state current would let the next page of that state re-place elements that are back in
        // the pool (and handed to other items).
        if (vp->viewPageType == ViewPage::ViewPageType::FullPage && currentViewState) {
            lastViewState = currentViewState;
            currentViewState = nullptr;
        }
        return;
    }
    // States are compared by name. Going from one page to another of the same state raises the
    // page event but no state event, and lastViewState stays as it was.
    if (currentViewState && currentViewState->name == vp->viewState) return;
    lastViewState = currentViewState;
    currentViewState = it->second;
    InvokeOnViewStateChange(this, ViewStateEventArgs{currentViewState, lastViewState});
}

// ---------------------------------------------------------------- full page change

engine::Block ViewController::ChangePageBase(const ViewSystem::FullPageChanger& request) {
    return ChangePageRun(engine::Handle<ViewController>(this), request);
}

// The request is taken by value, so it lives in the coroutine frame and the references below stay
// valid across each co_yield. The controller pointer has no such guarantee and is resolved again
// after the waits before it is used.
engine::Block ViewController::ChangePageRun(engine::Handle<ViewController> self,
                                            ViewSystem::FullPageChanger request) {
    auto* me = self.Get();
    if (!me) co_return;
    const std::string& viewPageName = request.targetPage;
    const Callback& OnStart = request.OnStart;
    const Callback& OnChanged = request.OnChanged;
    const Callback& OnComplete = request.OnComplete;
    const bool ignoreTimeScale = request.ignoreTimeScale;
    ViewSystemLog::Log("ChangePage Invoke " + viewPageName);
    auto found = me->viewPages.find(viewPageName);
    if (found == me->viewPages.end() || !found->second) {
        ViewSystemLog::LogError("No view page match " + viewPageName + " Found");
        // Clearing the routine marks the change as over on this early exit too. LeaveOverlayRun
        // tests this field, and a stale value would stop it from handing unique elements back.
        me->changePageRoutine = nullptr;
        co_return;
    }
    std::shared_ptr<ViewPage> vp = found->second;
    me->nextViewPage = vp;
    if (vp->viewPageType == ViewPage::ViewPageType::Overlay) {
        ViewSystemLog::LogWarning(
            "To shown Page is an Overlay ViewPage use ShowOverlayViewPage() instead method \n "
            "current version will "
            "redirect to this method automatically, but this behaviour may be changed in future "
            "release.");
        // The overlay runs as a routine of its own and takes over the callbacks, while this one
        // ends at once. The page change therefore counts as finished before the overlay is fully
        // shown.
        me->StartCoroutine(me->ShowOverlayViewPageBase(vp, true, OnStart, OnChanged, OnComplete,
                                                       ignoreTimeScale,
                                                       request.ignoreClickProtection, {}));
        me->changePageRoutine = nullptr;
        co_return;
    }

    PreparePageRoot(*me, *vp);
    {
        auto state = me->viewStates.find(vp->viewState);
        me->nextViewState = state != me->viewStates.end() ? state->second : nullptr;
        if (!me->nextViewState) {
            ViewSystemLog::LogError(
                vp->viewState.empty()
                    ? "The view page " + vp->name + " names no view state; it is shown without one."
                    : "The view page " + vp->name + " names the view state " + vp->viewState +
                          ", which is not a known view state; it is shown without one.");
        }
    }
    // Compared by pointer while currentViewState is still the old one; it is updated much later,
    // after the placements. No state before and none after counts as no change.
    const bool stateChanges = me->nextViewState != me->currentViewState;
    Items viewItemNextPage = me->PrepareRuntimeReference(GetAllViewPageItemInViewPage(*vp));
    Items viewItemNextState;
    if (me->nextViewState) {
        viewItemNextState = GetAllViewPageItemInViewState(*me->nextViewState);
        // When the state stays, its items keep the runtime elements they already have. They are
        // still part of the list placed in step 2, so they take part in the new page's sorting.
        if (stateChanges) me->PrepareRuntimeReference(viewItemNextState);
    }

    me->InvokeOnViewPageChangeStart(me, ViewPageTrisitionEventArgs{me->currentViewPage, vp});
    if (OnStart) OnStart();

    const ElementHandles P = LiveHandles(viewItemNextPage);
    const ElementHandles S = LiveHandles(viewItemNextState);
    ElementHandles leaving;
    for (auto& h : me->currentLiveElementsInViewPage) {
        // An element leaves when neither the next page nor the next state uses it. With live
        // elements 1 and 2, a next page of 2 and 3 and a next state of 4, just 1 is collected.
        if (!Contains(P, h.Get()) && !Contains(S, h.Get())) leaving.push_back(h);
    }
    me->currentLiveElementsInViewPage = P;
    if (stateChanges) {
        // The same test for the old state's elements. Without a next state S is empty, so all of
        // them leave except those the new page uses.
        for (auto& h : me->currentLiveElementsInViewState) {
            if (!Contains(S, h.Get()) && !Contains(P, h.Get())) leaving.push_back(h);
        }
        me->currentLiveElementsInViewState = S;
    }
    // Departures start before the wait below, so the old elements can play their leave while the
    // new page is held back.
    for (auto& h : leaving) SendAway(h.Get());

    float waitTime = 0.0f;
    switch (vp->viewPageTransitionTimingType) {
        case ViewPage::ViewPageTransitionTimingType::WithPervious:
            waitTime = 0.0f;
            break;
        case ViewPage::ViewPageTransitionTimingType::AfterPervious:
            // This value was stored by the previous full page change, so it must be read before
            // the assignment after the switch replaces it. If page A stored 0.4, page B waits 0.4
            // seconds here and then stores its own duration for the page after it.
            waitTime = me->nextViewPageWaitTime;
            break;
        case ViewPage::ViewPageTransitionTimingType::Custom:
            waitTime = vp->customPageTransitionWaitTime;
            break;
    }
    me->nextViewPageWaitTime =
        ViewSystemUtilitys::CalculateOnLeaveDuration(Templates(viewItemNextPage), maxClampTime);
    co_yield Wait(waitTime, ignoreTimeScale);

    // Step 2: placements.
    if (!(me = self.Get())) co_return;
    // Page items go in before state items, and the stable sort keeps that sequence for equal
    // sorting orders.
    Items toPlace = viewItemNextPage;
    toPlace.insert(toPlace.end(), viewItemNextState.begin(), viewItemNextState.end());
    for (auto& item : SortedBySortingOrder(toPlace)) {
        // An item can lose its element during the wait, so it is checked again here. One lost
        // element costs that item and not the rest of the page.
        if (!item || !item->runtimeViewElement) {
            ViewSystemLog::LogError(
                "The runtimeViewElement is null for some reason, ignore this item.");
            continue;
        }
        me->PlaceItem(*item, *vp, request.models, false);
    }
    {
        // Sets the drawing order among siblings. Each element is moved to the end in ascending
        // order, so the highest ends up last: orders 5, 1, 3 are moved as 1, 3, 5. This uses the
        // elements' own sortingOrder, and so runs after PlaceItem has passed it on.
        ElementHandles live = me->currentLiveElementsInViewPage;
        live.insert(live.end(), me->currentLiveElementsInViewState.begin(),
                    me->currentLiveElementsInViewState.end());
        std::stable_sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
            return (a ? a->sortingOrder : 0) < (b ? b->sortingOrder : 0);
        });
        for (auto& h : live) {
            if (auto* e = h.Get()) e->transform()->SetAsLastSibling();
        }
    }
    const float OnShowAnimationFinish = ViewSystemUtilitys::CalculateOnShowDuration(
        Raw(LiveHandles(viewItemNextPage)), maxClampTime);
    // The current page and state are switched before OnChangedPage and OnChanged run, so code
    // called from there sees the new page as current.
    me->UpdateCurrentViewStateAndNotifyEvent(vp);
    {
        ElementHandles live = me->currentLiveElementsInViewPage;
        live.insert(live.end(), me->currentLiveElementsInViewState.begin(),
                    me->currentLiveElementsInViewState.end());
        for (auto& h : live) {
            if (auto* e = h.Get()) e->OnChangedPage();
        }
    }
    std::shared_ptr<engine::Routine> recovery;
    RecoveryNow(recovery);
    // Holds OnChanged back until the pool has worked through its queued elements; a finished or
    // absent routine costs no extra yield.
    if (recovery && !recovery->IsDone()) co_yield recovery;

    // Step 3.
    if (OnChanged) OnChanged();
    co_yield Wait(OnShowAnimationFinish, ignoreTimeScale);

    // Step 4.
    if (!(me = self.Get())) co_return;
    // Cleared before the end event and OnComplete, so both already see the change as finished and
    // can start another one without this line wiping out its routine.
    me->changePageRoutine = nullptr;
    me->InvokeOnViewPageChangeEnd(me, ViewPageEventArgs{vp, me->lastViewPage});
    // Reset after the end event, so handlers of that event can still read the state that was being
    // entered.
    me->nextViewState = nullptr;
    if (OnComplete) OnComplete();
}

// ---------------------------------------------------------------- overlay show

engine::Block ViewController::ShowOverlayViewPageBase(
    std::shared_ptr<ViewPage> vp, const ViewSystem::OverlayPageChanger& request) {
    return ShowOverlayRun(engine::Handle<ViewController>(this), std::move(vp), request);
}

// Shows a page either in the slot that already exists for its key or in a new one. The routine
// holds the slot record by shared pointer, so it can finish its bookkeeping even if the slot is
// removed meanwhile.
engine::Block ViewController::ShowOverlayRun(engine::Handle<ViewController> self,
                                             std::shared_ptr<ViewPage> vp,
                                             ViewSystem::OverlayPageChanger request) {
    auto* me = self.Get();
    if (!me) co_return;
    const bool RePlayOnShowWhileSamePage = request.replayWhileSamePage;
    const Callback& OnStart = request.OnStart;
    const Callback& OnChanged = request.OnChanged;
    const Callback& OnComplete = request.OnComplete;
    const bool ignoreTimeScale = request.ignoreTimeScale;
    // Both rejections below happen before any change to the slots, and no callback of the request
    // is called, OnComplete included.
    if (!vp) {
        ViewSystemLog::Log("ViewPage is null");
        co_return;
    }
    if (vp->viewPageType != ViewPage::ViewPageType::Overlay) {
        ViewSystemLog::LogError("ViewPage " + vp->name + " is not an Overlay page");
        co_return;
    }
    PreparePageRoot(*me, *vp);
    std::shared_ptr<ViewState> state;
    if (auto it = me->viewStates.find(vp->viewState); it != me->viewStates.end())
        state = it->second;

    ElementHandles leaving;
    Items pageItems, stateItems;
    bool samePage = false;
    const std::string key = GetOverlayStateKey(*vp);
    auto status = me->FindOverlaySlot(key);
    if (status) {
        // The page already up in its slot is shown again on the elements it has: requesting
        // fresh ones would leave the live ones up beside them (and register their screens twice).
        const bool pageIsUp = status->viewPage && status->viewPage->name == vp->name;
        pageItems = pageIsUp ? me->PrepareMissingRuntimeReference(GetAllViewPageItemInViewPage(*vp))
                             : me->PrepareRuntimeReference(GetAllViewPageItemInViewPage(*vp));
        // A leave still running on the slot would remove it (and with it this page) at its end.
        const bool leaveStopped = StopLeave(*me, *status);
        // A page that names no state and finds its slot occupied is taken as the same page shown
        // again. This flag is what allows the replay shortcut further down.
        if (vp->viewState.empty()) {
            status->transition = OverlayPageStatus::Transition::Show;
            samePage = true;
        } else {
            // The stopped leave can no longer reset the transition it set to Leave, so it is
            // overwritten here. Otherwise the record would claim to be leaving while its page is
            // being shown.
            if (leaveStopped) status->transition = OverlayPageStatus::Transition::Show;
            // Another page takes over the slot. Elements of the old page leave unless the new one
            // uses them as well: from A and B to B and C, just A goes. The state's elements are
            // not touched and stay up for the new page.
            if (status->viewPage && status->viewPage->name != vp->name) {
                const ElementHandles fresh = LiveHandles(pageItems);
                for (auto& item : status->viewPage->viewPageItems) {
                    auto* e = item ? item->runtimeViewElement.Get() : nullptr;
                    if (e && !Contains(fresh, e)) leaving.push_back(item->runtimeViewElement);
                }
                status->viewPage = vp;
            }
        }
    } else {
        status = std::make_shared<OverlayPageStatus>();
        status->transition = OverlayPageStatus::Transition::Show;
        status->viewPage = vp;
        status->viewState = state;
        pageItems = me->PrepareRuntimeReference(GetAllViewPageItemInViewPage(*vp));
        // State elements are requested when the slot is created and at no other point here. For an
        // existing slot stateItems stays empty, so the state is not placed again when pages change
        // within it.
        if (state) {
            me->nextViewState = state;
            stateItems = me->PrepareRuntimeReference(GetAllViewPageItemInViewState(*state));
        }
        // The slot is listed before OnStart runs and before the first yield, so another show for
        // the same key finds this record instead of making a second one.
        me->overlayPageStatusDict.emplace_back(key, status);
    }
    if (OnStart) OnStart();

    Items toPlace = stateItems;
    toPlace.insert(toPlace.end(), pageItems.begin(), pageItems.end());
    // Based on the page's items alone; the state's items do not lengthen the wait. The delay is
    // added to it later, so a show time of 0.5 and a delay of 0.2 hold the final step back for 0.7
    // seconds.
    const float showTime =
        ViewSystemUtilitys::CalculateOnShowDuration(Raw(LiveHandles(pageItems)), 1.0f);
    const float showDelay = ViewSystemUtilitys::CalculateDelayInTime(pageItems);
    for (auto& h : leaving) SendAway(h.Get());
    for (auto& item : toPlace) {
        auto* e = item ? item->runtimeViewElement.Get() : nullptr;
        if (!e) continue;
        // Replaying the same page just restarts each element's show. Injection, overrides, events
        // and parent are left as they were, so models passed with such a request are not applied.
        if (RePlayOnShowWhileSamePage && samePage) {
            e->OnShow(false);
        } else {
            me->PlaceItem(*item, *vp, request.models, RePlayOnShowWhileSamePage);
        }
    }
    // Runs after the placements, since these can move elements to another parent. State items were
    // put in first, so on equal orders the page's elements end up after them.
    for (auto& item : SortedBySortingOrder(toPlace)) {
        if (auto* e = item ? item->runtimeViewElement.Get() : nullptr)
            e->transform()->SetAsLastSibling();
    }
    SetFocusTarget(vp.get());
    std::shared_ptr<engine::Routine> recovery;
    RecoveryNow(recovery);
    if (recovery && !recovery->IsDone()) co_yield recovery;

    // Step 2.
    if (!(me = self.Get())) co_return;
    if (OnChanged) OnChanged();
    me->InvokeOnOverlayPageShow(me, ViewPageEventArgs{vp, nullptr});
    co_yield Wait(showTime + showDelay, ignoreTimeScale);

    // Step 3.
    status->transition = OverlayPageStatus::Transition::None;
    if (OnComplete) OnComplete();
}

// ---------------------------------------------------------------- overlay leave

engine::Block ViewController::LeaveOverlayViewPageBase(
    std::shared_ptr<OverlayPageStatus> overlayPageState,
    const ViewSystem::OverlayPageChanger& request) {
    return LeaveOverlayRun(engine::Handle<ViewController>(this), std::move(overlayPageState),
                           request);
}

// Takes down one overlay. Its elements are sent away, or handed back if they are unique and
// another visible view also uses them; after the wait the slot is removed. The controller is
// resolved again after each possible wait.
engine::Block ViewController::LeaveOverlayRun(engine::Handle<ViewController> self,
                                              std::shared_ptr<OverlayPageStatus> status,
                                              ViewSystem::OverlayPageChanger request) {
    if (!status || !status->viewPage) co_return;
    const float tweenTimeIfNeed = request.tweenTime;
    const Callback& OnComplete = request.OnComplete;
    const bool ignoreTransition = request.ignoreTransition;
    const bool ignoreTimeScale = request.ignoreTimeScale;
    const bool waitForShowFinish = request.waitPreviousPageFinish;
    // Waits just for a show in progress, checking again after each resume. A record without a
    // transition, or one already leaving, goes straight on.
    if (waitForShowFinish && status->transition == OverlayPageStatus::Transition::Show) {
        ViewSystemLog::Log("Leave Overlay Page wait for pervious page");
        while (status->IsTransition()) co_yield nullptr;
    }
    auto* me = self.Get();
    if (!me) co_return;
    // Kept apart from status->viewPage because a show may put another page into the same record
    // during the waits. The check at the end compares the two.
    std::shared_ptr<ViewPage> vp = status->viewPage;
    // Lists what the current full page and its state hold. They decide below where a unique
    // element can go back to; without a page or state the list is empty.
    const ElementHandles pageElements =
        me->currentViewPage ? LiveHandles(me->currentViewPage->viewPageItems) : ElementHandles{};
    const ElementHandles stateElements =
        me->currentViewState ? LiveHandles(me->currentViewState->viewPageItems) : ElementHandles{};
    const float finishTime =
        ViewSystemUtilitys::CalculateOnLeaveDuration(Raw(LiveHandles(vp->viewPageItems)), 1.0f);
    status->transition = OverlayPageStatus::Transition::Leave;

    Items items = vp->viewPageItems;
    // The slot's state leaves together with its page, so both sets of elements are handled in one
    // loop. The items are appended to a copy, which leaves the page's own list unchanged.
    if (status->viewState)
        items.insert(items.end(), status->viewState->viewPageItems.begin(),
                     status->viewState->viewPageItems.end());
    for (auto& item : items) {
        if (!item) continue;
        auto* e = item->runtimeViewElement.Get();
        if (!e) {
            auto* templ = item->viewElement();
            ViewSystemLog::LogWarning(
                "ViewElement : " + (templ ? templ->gameObject()->GetName() : std::string()) +
                " is null in runtime.");
            continue;
        }
        // A unique element may also belong to a view that stays up, so it is offered back there
        // before being sent away. While a full page change is running this is skipped and the
        // element leaves like the others.
        if (e->IsUnique && !me->changePageRoutine) {
            bool handedBack = false;
            try {
                // Giving back is a normal show at the old place, with the requested tween time and
                // no delay. The flag is set last, and it keeps the element from being sent away
                // afterwards.
                auto handBack = [&](engine::Transform* parent,
                                    const ViewElementTransform& placement) {
                    e->ChangePage(true, parent, &placement, item->sortingOrder, tweenTimeIfNeed,
                                  0.0f, false, false);
                    ViewSystemLog::LogWarning(
                        "ViewElement : " + e->gameObject()->GetName() +
                        "Try to back to origin Transfrom parent : " +
                        (parent ? parent->gameObject()->GetName() : std::string()));
                    handedBack = true;
                };
                // With one slot there is just the leaving overlay itself, so the search is
                // pointless.
                if (me->overlayPageStatusDict.size() > 1) {
                    std::shared_ptr<OverlayPageStatus> below;
                    for (auto& [k, other] : me->overlayPageStatusDict) {
                        if (other == status || !other->viewPage) continue;
                        // Picks the closest overlay strictly below the leaving one. When 30 leaves
                        // and 10, 20 and 40 remain, 20 is chosen. On equal orders the one listed
                        // first stays chosen.
                        if (other->viewPage->canvasSortOrder >= vp->canvasSortOrder) continue;
                        if (!below ||
                            other->viewPage->canvasSortOrder > below->viewPage->canvasSortOrder)
                            below = other;
                    }
                    if (below) {
                        for (auto& other : below->viewPage->viewPageItems) {
                            // Just the chosen overlay's page is searched. If it does not hold the
                            // element, lower overlays are not tried and the full page comes next.
                            if (other && other->runtimeViewElement.Get() == e) {
                                handBack(other->runtimeParent.Get(),
                                         other->GetCurrentViewElementTransform(
                                             &me->breakPointsStatus()));
                                break;
                            }
                        }
                    }
                }
                // Unlike the overlay case, the parent is worked out anew and recorded on the item.
                // Items of the state are resolved against the current page's root as well, so both
                // calls check first that there is a current page.
                auto backTo = [&](const View& view) {
                    for (auto& other : view.viewPageItems) {
                        if (!other || other->runtimeViewElement.Get() != e) continue;
                        const auto& placement =
                            other->GetCurrentViewElementTransform(&me->breakPointsStatus());
                        auto* parent = me->ParentOf(*other, *me->currentViewPage, placement);
                        other->runtimeParent.Reset(parent);
                        handBack(parent, placement);
                        return;
                    }
                };
                // The page has priority over the state, and both come after the overlay below.
                // Testing handedBack at each step keeps the element from being placed twice.
                if (!handedBack && me->currentViewPage && Contains(pageElements, e))
                    backTo(*me->currentViewPage);
                if (!handedBack && me->currentViewPage && me->currentViewState &&
                    Contains(stateElements, e)) {
                    backTo(*me->currentViewState);
                }
            } catch (...) {
                // A failed hand-back keeps the element where it is.
                handedBack = true;
            }
            // An element that was given back now belongs to the other view; sending it away here
            // would take it off that view.
            if (handedBack) continue;
        }
        SendAway(e, item->sortingOrder, ignoreTransition);
    }
    std::shared_ptr<engine::Routine> recovery;
    RecoveryNow(recovery);
    if (recovery && !recovery->IsDone()) co_yield recovery;

    // Step 2.
    if (!(me = self.Get())) co_return;
    // Focus returns to the full page underneath. If that page has no navigation or no first
    // selected object, the selection stays as it is.
    SetFocusTarget(me->currentViewPage.get());
    me->InvokeOnOverlayPageLeave(me, ViewPageEventArgs{vp, nullptr});
    // The slot stays listed during this wait, so a show for the same key can still find it, stop
    // this leave and reuse the record.
    co_yield Wait(finishTime, ignoreTimeScale);

    // Step 3.
    if (!(me = self.Get())) co_return;
    status->transition = OverlayPageStatus::Transition::None;
    // Only the slot this leave ran on: a record made for a page that held no slot, or a slot
    // another page has taken over since, is not ours to remove.
    const std::string key = GetOverlayStateKey(*vp);
    // If another page took over the record, status->viewPage no longer equals vp and the slot
    // stays. OnComplete is called in either case.
    if (me->FindOverlaySlot(key) == status && status->viewPage == vp) me->RemoveOverlaySlot(key);
    if (OnComplete) OnComplete();
}

// Starts one leave per slot without waiting for any of them. The local shared pointer keeps each
// record valid while its routine is being started, whatever happens to the list entry.
void ViewController::TryLeaveAllOverlayPage() {
    engine::Log::Info("TryLeaveAllOverlayPage");
    for (size_t i = 0; i < overlayPageStatusDict.size(); ++i) {
        auto status = overlayPageStatusDict[i].second;
        // Recorded on the slot, so that a show into it stops this leave.
        status->pageChangeRoutine = StartCoroutine(
            LeaveOverlayViewPageBase(status, 0.4f, nullptr, true, false, false, false));
    }
}

void ViewController::TryLeaveAllOverlayPage(const std::vector<std::string>& ignoreOverlayPage) {
    for (size_t i = 0; i < overlayPageStatusDict.size(); ++i) {
        auto status = overlayPageStatusDict[i].second;
        // Pages are spared by exact name. A slot without a page cannot match and gets a leave too,
        // which ends at its first check.
        if (status->viewPage && std::find(ignoreOverlayPage.begin(), ignoreOverlayPage.end(),
                                          status->viewPage->name) != ignoreOverlayPage.end()) {
            continue;
        }
        status->pageChangeRoutine = StartCoroutine(
            LeaveOverlayViewPageBase(status, 0.4f, nullptr, true, false, false, false));
    }
}

}  // namespace ViewSystem
