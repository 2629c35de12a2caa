// Page queries, refresh and navigation support of the controller.
#include "engine/GameObject.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

namespace {
// The first item with the name decides, even when its runtime element is gone: the search then
// returns null and does not try a later item of the same name. Null therefore means either no such
// item or no live element for it.
ViewElement* ElementByName(const View& view, const std::string& itemName) {
    for (auto& item : view.viewPageItems) {
        if (item && item->displayName() == itemName) return item->runtimeViewElement.Get();
    }
    return nullptr;
}

// Items without a live element, or whose element has no runtime override, are passed over, so this
// can run on a page that is only partly built.
void DisableNavigationOf(const View& view) {
    for (auto& item : view.viewPageItems) {
        auto* e = item ? item->runtimeViewElement.Get() : nullptr;
        if (auto* o = e ? e->runtimeOverride() : nullptr) o->DisableNavigation();
    }
}
}  // namespace

// The checks run from cheap to strict: an empty name is false without a log, a controller that is
// not ready warns, and an unknown name logs an error. Only then does the page overload look at the
// overlay slots.
bool ViewController::IsOverPageLive(const std::string& viewPageName,
                                    bool includeLeavingPage) const {
    if (viewPageName.empty()) return false;
    if (!m_isReady) {
        ViewSystemLog::LogWarning(
            "ViewController is not ready ignore the call and will always return false until "
            "ready.");
        return false;
    }
    auto it = viewPages.find(viewPageName);
    if (it == viewPages.end() || !it->second) {
        ViewSystemLog::LogError("No view page match " + viewPageName + " Found");
        return false;
    }
    return IsOverPageLive(*it->second, includeLeavingPage);
}

// The slot is found by the page's state key, not by its name, so it can hold a different page;
// comparing names rules that out. A page on its way out counts as live only with
// includeLeavingPage.
bool ViewController::IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage) const {
    auto status = FindOverlaySlot(GetOverlayStateKey(viewPage));
    if (!status || !status->viewPage || status->viewPage->name != viewPage.name) return false;
    return status->transition != OverlayPageStatus::Transition::Leave || includeLeavingPage;
}

// viewPageName is an output. It is empty when no slot exists, but it is filled even when the
// result is false because the page is leaving. Pass two distinct strings, since the output is
// cleared before viewStateName is read.
bool ViewController::IsOverPageStateLive(const std::string& viewStateName,
                                         std::string& viewPageName, bool includeLeavingPage) const {
    viewPageName.clear();
    auto status = FindOverlaySlot(viewStateName);
    if (!status) return false;
    viewPageName = status->viewPage ? status->viewPage->name : std::string();
    return status->transition != OverlayPageStatus::Transition::Leave || includeLeavingPage;
}

bool ViewController::IsFullPageLive(const std::string& viewPageName) const {
    return currentViewPage && currentViewPage->name == viewPageName;
}

bool ViewController::IsViewStateLive(const std::string& viewStateName) const {
    return currentViewState && currentViewState->name == viewStateName;
}

ViewElement* ViewController::GetViewPageElementByName(const ViewPage& viewPage,
                                                      const std::string& viewPageItemName) const {
    return ElementByName(viewPage, viewPageItemName);
}

// An unknown page name gives null without a log, unlike the name overload of IsOverPageLive.
ViewElement* ViewController::GetViewPageElementByName(const std::string& viewPageName,
                                                      const std::string& viewPageItemName) const {
    auto it = viewPages.find(viewPageName);
    return it != viewPages.end() && it->second ? ElementByName(*it->second, viewPageItemName)
                                               : nullptr;
}

ViewElement* ViewController::GetCurrentViewPageElementByName(
    const std::string& viewPageItemName) const {
    return currentViewPage ? ElementByName(*currentViewPage, viewPageItemName) : nullptr;
}

ViewElement* ViewController::GetViewStateElementByName(const ViewState& viewState,
                                                       const std::string& viewStateItemName) const {
    return ElementByName(viewState, viewStateItemName);
}

ViewElement* ViewController::GetViewStateElementByName(const std::string& viewStateName,
                                                       const std::string& viewStateItemName) const {
    auto it = viewStates.find(viewStateName);
    return it != viewStates.end() && it->second ? ElementByName(*it->second, viewStateItemName)
                                                : nullptr;
}

ViewElement* ViewController::GetCurrentViewStateElementByName(
    const std::string& viewStateItemName) const {
    return currentViewState ? ElementByName(*currentViewState, viewStateItemName) : nullptr;
}

// RefreshView runs hooks that may change the live lists or destroy elements. The loop therefore
// walks a copy of both lists, page elements first, and resolves each handle just before its call.
void ViewController::RefreshFullPage() {
    std::vector<engine::Handle<ViewElement>> live = currentLiveElementsInViewPage;
    live.insert(live.end(), currentLiveElementsInViewState.begin(),
                currentLiveElementsInViewState.end());
    for (auto& h : live) {
        if (auto* e = h.Get()) e->RefreshView();
    }
}

// The dictionary is copied so that a hook can open or close overlays without invalidating the
// loop. The raw element pointers become handles before the first refresh, because one element's
// hook may destroy the next.
void ViewController::RefreshOverlayPage() {
    auto slots = overlayPageStatusDict;
    for (auto& [key, status] : slots) {
        std::vector<engine::Handle<ViewElement>> elements;
        for (auto* e : status->currentViewElements()) elements.emplace_back(e);
        for (auto& h : elements) {
            if (auto* e = h.Get()) e->RefreshView();
        }
    }
}

void ViewController::RefreshAll() {
    RefreshFullPage();
    RefreshOverlayPage();
}

// Disabling has to come first: vp may itself be the current page or an overlay, and a later
// disable would wipe what is applied here. The page's items carry their own navigation data, while
// the items of its view state take theirs from the page's dictionary, looked up by item Id. A
// state item without an entry gets no new navigation.
void ViewController::SetUpNavigationOnViewPage(ViewPage& vp) {
    DisableCurrentPageNavigation();
    DisableAllOverlayPageNavigation();
    for (auto& item : vp.viewPageItems) {
        if (auto* e = item ? item->runtimeViewElement.Get() : nullptr)
            e->ApplyNavigation(item->navigationDatas);
    }
    // A page whose view state is unknown ends here, with its own items already set.
    auto state = viewStates.find(vp.viewState);
    if (state == viewStates.end() || !state->second) return;
    const auto& dict = vp.stateNavDict();
    for (auto& item : state->second->viewPageItems) {
        if (!item) continue;
        auto it = dict.find(item->Id);
        if (it == dict.end()) continue;
        if (auto* e = item->runtimeViewElement.Get()) e->ApplyNavigation(it->second);
    }
}

void ViewController::DisableCurrentPageNavigation() {
    if (currentViewPage) DisableNavigationOf(*currentViewPage);
    if (currentViewState) DisableNavigationOf(*currentViewState);
}

// A slot may lack its page or its state, so each is tested on its own.
void ViewController::DisableAllOverlayPageNavigation() {
    auto slots = overlayPageStatusDict;
    for (auto& [key, status] : slots) {
        if (status->viewPage) DisableNavigationOf(*status->viewPage);
        if (status->viewState) DisableNavigationOf(*status->viewState);
    }
}

}  // namespace ViewSystem
