/*
 * Brings the page controller up and hands live elements to page items. Waking publishes the
 * controller and may run Init, which creates the UI root and the pools, copies the settings,
 * indexes states and pages by name and prewarms unique elements. Later page requests use the
 * runtime pool made there to give each item its element. The pools and the singleton table are
 * static, so they are shared with code that holds no controller.
 */
#include "viewsystem/ViewController.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewRuntimeOverride.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

engine::Handle<ViewController> ViewController::Instance;
engine::Handle<ViewElementRuntimePool> ViewController::runtimePool;
float ViewController::maxClampTime = 1.0f;
std::map<std::type_index, engine::Handle<engine::Component>>
    ViewController::SingletonViewElementDictionary;
std::map<std::type_index, std::shared_ptr<engine::Object>> ViewController::sharedViewElementModel;

// Statics outlive a controller, so the shared state is put back here, including caches kept by
// other classes. The value of maxClampTime repeats the one in its definition above; change both
// together.
void ViewController::ResetStatics() {
    ViewControllerBase::ResetStatics();
    Instance.Reset();
    runtimePool.Reset();
    maxClampTime = 1.0f;
    SingletonViewElementDictionary.clear();
    sharedViewElementModel.clear();
    pageModelsCache.clear();
    ViewRuntimeOverride::ClearCachedEventDelegate();
    ViewSystemUtilitys::ClearPageRootCache();
    ViewSystemUtilitys::ResetPlatform();
    ViewElement::ResetStatics();
}

void ViewController::OnWakeUp() {
    m_transformCache.Reset(transform());
    ViewControllerBase::OnWakeUp();
    // The instance is published before Init, so code reached from Init can already find this
    // controller.
    Instance.Reset(this);
    _incance.Reset(this);
    ViewRuntimeOverride::ClearCachedEventDelegate();
    if (initOnAwake) Init();
}

void ViewController::OnDestroy() {
    // Only the cached page roots are dropped here; the other statics stay until ResetStatics.
    ViewSystemUtilitys::ClearPageRootCache();
}

void ViewController::Init() {
    if (m_isReady) return;
    // Leaving here keeps m_isReady false, so Init can be called again once the data is set.
    const auto* setting = viewSystemSaveData ? viewSystemSaveData->globalSetting.get() : nullptr;
    if (!setting) {
        ViewSystemLog::LogError(
            "The ViewSystemSaveData or its global setting is missing; the ViewController cannot "
            "start.",
            gameObject());
        return;
    }
    if (gameObject()->GetName() != setting->ViewControllerObjectPath) {
        ViewSystemLog::LogWarning(
            "The GameObject which attached ViewController is not match the setting in Base "
            "Setting.",
            gameObject());
    }

    // The UI root and its canvas.
    if (auto* uiRootTemplate = setting->UIRoot.Get()) {
        auto* root = engine::Engine::Current().Instantiate(*uiRootTemplate, gameObject());
        root->transform()->SetLocalPosition(uiRootTemplate->transform()->localPosition());
        root->SetName(uiRootTemplate->GetName());
        // With no canvas below the root the handle stays empty and GetCanvas returns nullptr; Init
        // still goes on.
        auto* canvas = root->GetComponentInChildren<engine::Canvas>(true);
        m_rootCanvasTransform.Reset(canvas ? canvas->transform() : nullptr);
    } else {
        ViewSystemLog::LogError(
            "The UIRoot of the base setting is missing; pages have no root canvas.", gameObject());
    }

    // The pool container and the runtime pool.
    auto* poolObject = engine::RectTransform::CreateUIObject("ViewElementPool", gameObject());
    // The container must exist before the runtime pool is initialised with it. ViewElement gets
    // both pools too, and all of this has to precede the prewarming at the end of Init.
    m_viewElementPool.Reset(poolObject->AddComponent<ViewElementPool>());
    auto* pool = gameObject()->AddComponent<ViewElementRuntimePool>();
    runtimePool.Reset(pool);
    pool->Init(m_viewElementPool.Get());
    ViewElement::runtimePool.Reset(pool);
    ViewElement::viewElementPool = m_viewElementPool;

    // Emptied before prewarming fills it again; an entry left over would make RegisterSingletons
    // turn the new component down.
    SingletonViewElementDictionary.clear();
    sharedViewElementModel.clear();
    maxClampTime = setting->MaxWaitingTime();
    minimumTimeInterval = setting->minimumTimeInterval;
    builtInClickProtection = setting->builtInClickProtection;

    // The names are gathered in a local map, all starting as false, and taken over only if none
    // repeats. With "a", "b", "a" the third insert fails and m_breakPointsStatus keeps what it
    // had, without even "b".
    std::map<std::string, bool> breakPoints;
    bool breakPointsOk = true;
    for (const auto& name : setting->userBreakPoints) {
        if (!breakPoints.emplace(name, false).second) {
            ViewSystemLog::LogError(
                "Error occur while proccess breakpoint An item with the same key has already been "
                "added. Key: " +
                name);
            breakPointsOk = false;
            break;
        }
    }
    if (breakPointsOk) m_breakPointsStatus = std::move(breakPoints);

    viewStates.clear();
    for (auto& record : viewSystemSaveData->GetViewStateSaveDatas()) {
        if (!record.viewState) continue;
        if (!viewStates.emplace(record.viewState->name, record.viewState).second) {
            ViewSystemLog::LogError("The view state " + record.viewState->name +
                                    " is given twice; the first one is kept.");
        }
    }
    viewPages.clear();
    for (auto& record : viewSystemSaveData->GetViewPageSaveDatas()) {
        if (!record.viewPage) continue;
        if (!viewPages.emplace(record.viewPage->name, record.viewPage).second) {
            ViewSystemLog::LogError("The view page " + record.viewPage->name +
                                    " is given twice; the first one is kept.");
        }
    }

    // Prewarming walks viewStates and viewPages, so both must be filled first.
    if (autoPrewarm) PrewarmUniqueViewElements();
    m_isReady = true;
}

void ViewController::PrewarmUniqueViewElements() {
    // Items of the states first, then of the pages. A unique element is shared by the pages
    // that hold it (the battle bar lives on "Battle" and on "Result"), so a page meeting one that
    // an earlier page already prewarmed is no repeat; meeting one its state holds (shown on
    // every page of the state anyway) is, and warns.
    std::vector<std::pair<std::shared_ptr<ViewPageItem>, bool>> items;  // (item, of a page)
    // The order matters: the states' elements must be known before the first page item is judged.
    for (auto& [name, state] : viewStates) {
        if (!state) continue;
        for (auto& item : state->viewPageItems) items.emplace_back(item, false);
    }
    for (auto& [name, page] : viewPages) {
        if (!page) continue;
        for (auto& item : page->viewPageItems) items.emplace_back(item, true);
    }
    auto* pool = runtimePool.Get();
    std::set<const ViewElement*> ofStates, ofPages;
    for (auto& [item, ofPage] : items) {
        ViewElement* element = item ? item->viewElement() : nullptr;
        if (!element) {
            ViewSystemLog::Log("I'm null!!!");
            continue;
        }
        // Elements that are not unique are left for PrepareRuntimeReference to request when
        // needed.
        if (!element->IsUnique || !pool) continue;
        // A unique element on two pages is inserted by the first and skipped at the second. If a
        // state holds it, the count is 1, the insert is not tried and the element goes to the pool
        // again.
        if (ofPage && !ofStates.count(element) && !ofPages.insert(element).second) continue;
        (ofPage ? ofPages : ofStates).insert(element);
        RegisterSingletons(pool->PrewarmUniqueViewElement(element));
    }
}

void ViewController::RegisterSingletons(ViewElement* instance) {
    if (!instance) return;
    for (auto& c : instance->gameObject()->components()) {
        if (c->IsDestroyed() || !dynamic_cast<IViewElementSingleton*>(c.get())) continue;
        // The key is the component's actual class, so a lookup by one of its base classes does not
        // find this entry.
        std::type_index type(typeid(*c));
        // The first component of a type keeps its place while its handle is set; an entry whose
        // handle has become empty is filled anew.
        if (SingletonViewElementDictionary.count(type) && SingletonViewElementDictionary[type]) {
            ViewSystemLog::LogWarning("Type " + c->GetTypeName() + " has been injected");
            continue;
        }
        SingletonViewElementDictionary[type].Reset(c.get());
    }
}

engine::Canvas* ViewController::GetCanvas() {
    auto* t = m_rootCanvasTransform.Get();
    return t ? t->GetComponent<engine::Canvas>() : nullptr;
}

bool ViewController::IsViewPageExsit(const std::string& viewPageName) {
    return viewPages.count(viewPageName) > 0;
}

void ViewController::SetBreakPoint(const std::string& breakPoint) {
    // A name not listed in the settings is added here.
    m_breakPointsStatus[breakPoint] = true;
}

void ViewController::RemoveBreakPoint(const std::string& breakPoint) {
    // The name stays in the map as false instead of being erased, so breakPointsStatus still lists
    // it.
    m_breakPointsStatus[breakPoint] = false;
}

// The page's own values also serve when it asks for the global ones but no global setting is
// there.
SafePadding::PerEdgeValues ViewController::GetSafePaddingSetting(const ViewPage& vp) const {
    if (vp.useGlobalSafePadding && viewSystemSaveData && viewSystemSaveData->globalSetting) {
        return viewSystemSaveData->globalSetting->edgeValues;
    }
    return vp.edgeValues;
}

// The result is a copy of the list, but its pointers lead to the same items, so the live elements
// are written into the caller's items. Null items stay in the list, and an item that fails is
// logged and keeps the runtimeViewElement it had.
std::vector<std::shared_ptr<ViewPageItem>> ViewController::PrepareRuntimeReference(
    const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems) {
    auto* pool = runtimePool.Get();
    for (auto& item : viewPageItems) {
        if (!item) continue;
        ViewElement* element = item->viewElement();
        if (!element || !pool) {
            ViewSystemLog::LogError(
                "The viewElement in ViewPageItem : " + item->Id +
                " is null or missing, that is all we know, please check the page you're trying to "
                "change to.");
            continue;
        }
        item->runtimeViewElement.Reset(pool->RequestViewElement(element));
    }
    return viewPageItems;
}

std::vector<std::shared_ptr<ViewPageItem>> ViewController::PrepareMissingRuntimeReference(
    const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems) {
    std::vector<std::shared_ptr<ViewPageItem>> missing;
    for (auto& item : viewPageItems) {
        if (!item) continue;
        auto* live = item->runtimeViewElement.Get();
        // The object's own active flag is read, so an element hidden only through an inactive
        // parent still counts as up and is not requested again.
        if (!live || !live->gameObject() || !live->gameObject()->activeSelf())
            missing.push_back(item);
    }
    // Of three items with an active, an inactive and no element, the last two are requested. The
    // full list of three is returned, not just the missing ones.
    PrepareRuntimeReference(missing);
    return viewPageItems;
}

// The reference points to a member that the next call overwrites, so copy it to keep it. Empty
// handles become null entries: 3 page and 2 state handles always give 5 entries, the state's from
// index 3 on.
const std::vector<ViewElement*>& ViewController::currentLiveElements() {
    m_currentLiveElements.clear();
    for (auto& h : currentLiveElementsInViewPage) m_currentLiveElements.push_back(h.Get());
    for (auto& h : currentLiveElementsInViewState) m_currentLiveElements.push_back(h.Get());
    return m_currentLiveElements;
}

}  // namespace ViewSystem
