/*
 * Prepares what a page change needs: the exclusion bit of the running platform, the root object a
 * page is placed under, and the delays and durations to wait for. A page's root name comes from
 * GetPageRootName and serves as the key under which CreatePageTransform finds or builds the root.
 * Platform and page roots are static state, kept until ResetPlatform and ClearPageRootCache are
 * called. The timing functions keep no state and work only on the lists passed in.
 */
#include "viewsystem/ViewSystemUtilitys.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RuntimePlatform.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"

namespace ViewSystem {

using engine::RuntimePlatform;
using PlatformOption = ViewPageItem::PlatformOption;

// The wrappers hold handles to scene objects, so an entry can outlast the object it points to;
// lookups have to test the handle as well as the key.
std::map<std::string, std::shared_ptr<ViewSystemUtilitys::PageRootWrapper>>
    ViewSystemUtilitys::pageRootCache;
PlatformOption ViewSystemUtilitys::s_platform = PlatformOption::Nothing;

PlatformOption ViewSystemUtilitys::SetupPlatformDefine() {
    switch (engine::GetRuntimePlatform()) {
        case RuntimePlatform::IPhonePlayer:
            s_platform = PlatformOption::iOS;
            break;
        case RuntimePlatform::tvOS:
            s_platform = PlatformOption::tvOS;
            break;
        case RuntimePlatform::Android:
            s_platform = PlatformOption::Android;
            break;
        // The three processor variants share one exclusion bit.
        case RuntimePlatform::WSAPlayerARM:
        case RuntimePlatform::WSAPlayerX64:
        case RuntimePlatform::WSAPlayerX86:
            s_platform = PlatformOption::UWP;
            break;
        // s_platform is left alone here, so a value set by an earlier call survives on a platform
        // without a bit.
        default:
            break;
    }
    return s_platform;
}

void ViewSystemUtilitys::ResetPlatform() {
    s_platform = PlatformOption::Nothing;
}

std::string ViewSystemUtilitys::GetPageRootName(const ViewPage& viewPage) {
    if (viewPage.viewPageType == ViewPage::ViewPageType::Overlay) {
        // Overlays with the same state share one root: pages A and B in state Menu both give
        // "Page_Menu", while a stateless page A gives "Page_A".
        return "Page_" + (viewPage.viewState.empty() ? viewPage.name : viewPage.viewState);
    }
    return "Page_FullPage";
}

std::shared_ptr<ViewSystemUtilitys::PageRootWrapper> ViewSystemUtilitys::CreatePageTransform(
    const std::string& name, engine::Transform* canvasRoot, int sortingOrder,
    const std::string& layerName) {
    // A cached root counts only while its rectangle handle is still set; otherwise a new root is
    // built and replaces the entry below. On a hit, canvasRoot and layerName are ignored, so an
    // existing root keeps its parent and layer.
    if (auto it = pageRootCache.find(name);
        it != pageRootCache.end() && it->second && it->second->uiRect) {
        if (auto* canvas = it->second->canvas.Get()) {
            // Without override sorting, a nested canvas follows its parent's order and the sorting
            // order would have no effect.
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(sortingOrder);
        }
        return it->second;
    }
    auto* parentObject = canvasRoot ? canvasRoot->gameObject() : nullptr;
    auto* go = engine::RectTransform::CreateUIObject(name, parentObject);
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative result means the layer name is unknown; such a root goes on layer 0.
    go->SetLayer(layer < 0 ? 0 : layer);
    auto* rect = engine::RectTransform::Of(go);
    rect->SetLocalScale(engine::Vector3::One());
    using Edge = engine::RectTransform::Edge;
    // The inset calls leave no margin or extra size on either axis. The anchors are set after them
    // because placing a rectangle against an edge also moves its anchors; the final 0 to 1 range
    // is what stretches the root over its parent.
    rect->SetInsetAndSizeFromParentEdge(Edge::Bottom, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Top, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Left, 0.0f, 0.0f);
    rect->SetInsetAndSizeFromParentEdge(Edge::Right, 0.0f, 0.0f);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});

    auto wrapper = std::make_shared<PageRootWrapper>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    wrapper->uiRect.Reset(rect);
    wrapper->canvas.Reset(canvas);
    wrapper->safePadding.Reset(go->AddComponent<SafePadding>());
    wrapper->raycaster.Reset(go->AddComponent<engine::GraphicRaycaster>());
    // Stored only once the wrapper is complete, and by assignment, so a stale entry of the same
    // name is overwritten.
    pageRootCache[name] = wrapper;
    return wrapper;
}

void ViewSystemUtilitys::ClearPageRootCache() {
    pageRootCache.clear();
}

float ViewSystemUtilitys::CalculateDelayInTime(
    const std::vector<std::shared_ptr<ViewPageItem>>& items) {
    // Items start together, so the longest delay covers them all: delays of 0.2 and 0.5 give 0.5,
    // not 0.7. Null items are skipped silently, and negative delays count as 0.
    float d = 0.0f;
    for (auto& item : items) {
        if (item && item->delayIn > d) d = item->delayIn;
    }
    return d;
}

float ViewSystemUtilitys::CalculateDelayOutTime(
    const std::vector<std::shared_ptr<ViewPageItem>>& items) {
    float d = 0.0f;
    for (auto& item : items) {
        if (item && item->delayOut > d) d = item->delayOut;
    }
    return d;
}

float ViewSystemUtilitys::CalculateOnShowDuration(const std::vector<ViewElement*>& elements,
                                                  float maxClampTime) {
    float d = 0.0f;
    for (auto* e : elements) {
        // The liveness test comes before the duration call, so a destroyed element is reported and
        // passed over while the rest still count.
        if (!engine::IsAlive(e)) {
            ViewSystemLog::LogError(
                "One or more ViewElement is null in the page trying to Show, ignore the item.");
            continue;
        }
        d = std::max(d, e->GetInDuration());
    }
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires ordered
    // bounds. Durations of 0.3 and 1.4 with a limit of 1 give 1; a negative limit gives 0.
    return std::clamp(d, 0.0f, std::max(0.0f, maxClampTime));
}

float ViewSystemUtilitys::CalculateOnLeaveDuration(const std::vector<ViewElement*>& elements,
                                                   float maxClampTime) {
    float d = 0.0f;
    for (auto* e : elements) {
        if (!engine::IsAlive(e)) {
            ViewSystemLog::LogError(
                "One or more ViewElement is null in the page trying to Leave, ignore the item.");
            continue;
        }
        d = std::max(d, e->GetOutDuration());
    }
    return std::clamp(d, 0.0f, std::max(0.0f, maxClampTime));
}

}  // namespace ViewSystem
