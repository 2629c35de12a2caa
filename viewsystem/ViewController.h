#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Handle.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewInjection.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace engine {
class Component;
class MemberInfo;
class Transform;
}  // namespace engine

namespace ViewSystem {

class ViewElement;
class ViewElementPool;
class ViewElementRuntimePool;

// The one page controller the game uses: reads the view data asset, builds the page roots
// under the UI root canvas, owns the element pools and the micro routine runner, and serves
// the page requests. The game reaches it through ViewController::Instance.
class ViewController : public ViewControllerBase {
  public:
    ViewController() = default;

    static engine::Handle<ViewController> Instance;
    static engine::Handle<ViewElementRuntimePool> runtimePool;
    // Upper bound of a full page's show and leave waits (seconds).
    static float maxClampTime;
    // Components of unique elements by their run-time type.
    static std::map<std::type_index, engine::Handle<engine::Component>>
        SingletonViewElementDictionary;
    static std::map<std::type_index, std::shared_ptr<engine::Object>> sharedViewElementModel;
    static void ResetStatics();

    // Does nothing once ready. Public so a controller with initOnAwake off can start later.
    void Init();
    bool IsReady() const { return m_isReady; }

    engine::Canvas* GetCanvas() override;
    bool IsViewPageExsit(const std::string& viewPageName) override;

    void SetBreakPoint(const std::string& breakPoint);
    void RemoveBreakPoint(const std::string& breakPoint);
    const std::map<std::string, bool>& breakPointsStatus() const { return m_breakPointsStatus; }

    SafePadding::PerEdgeValues GetSafePaddingSetting(const ViewPage& vp) const;
    // Gives every item whose template has an element its live element from the runtime pool.
    std::vector<std::shared_ptr<ViewPageItem>> PrepareRuntimeReference(
        const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems);
    // The same for the items whose element is not up (none, destroyed, or gone inactive after
    // its leave); an item whose element is still active keeps it.
    std::vector<std::shared_ptr<ViewPageItem>> PrepareMissingRuntimeReference(
        const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems);

    engine::Transform* rootCanvasTransform() const { return m_rootCanvasTransform.Get(); }
    engine::Transform* transformCache() const { return m_transformCache.Get(); }
    ViewElementPool* viewElementPool() const { return m_viewElementPool.Get(); }

    void OnDestroy() override;

    // ---- page flows (routines; started by the base's entries)
    using ViewControllerBase::ChangePageBase;
    using ViewControllerBase::LeaveOverlayViewPageBase;
    using ViewControllerBase::ShowOverlayViewPageBase;
    engine::Block ChangePageBase(const ViewSystem::FullPageChanger& request) override;
    engine::Block ShowOverlayViewPageBase(std::shared_ptr<ViewPage> vp,
                                          const ViewSystem::OverlayPageChanger& request) override;
    engine::Block LeaveOverlayViewPageBase(std::shared_ptr<OverlayPageStatus> overlayPageState,
                                           const ViewSystem::OverlayPageChanger& request) override;
    void TryLeaveAllOverlayPage() override;
    void TryLeaveAllOverlayPage(const std::vector<std::string>& ignoreOverlayPage);
    // Makes the page the current full page and raises the page and state events.
    void UpdateCurrentViewStateAndNotifyEvent(const std::shared_ptr<ViewPage>& vp);
    // Gives the UI focus to the page's first-selected control when the page navigates.
    static void SetFocusTarget(const ViewPage* vp);

    // ---- queries
    bool IsOverPageLive(const std::string& viewPageName, bool includeLeavingPage = false) const;
    bool IsOverPageLive(const ViewPage& viewPage, bool includeLeavingPage = false) const;
    bool IsOverPageStateLive(const std::string& viewStateName, std::string& viewPageName,
                             bool includeLeavingPage = false) const;
    bool IsFullPageLive(const std::string& viewPageName) const;
    bool IsViewStateLive(const std::string& viewStateName) const;
    ViewElement* GetViewPageElementByName(const ViewPage& viewPage,
                                          const std::string& viewPageItemName) const;
    ViewElement* GetViewPageElementByName(const std::string& viewPageName,
                                          const std::string& viewPageItemName) const;
    ViewElement* GetCurrentViewPageElementByName(const std::string& viewPageItemName) const;
    ViewElement* GetViewStateElementByName(const ViewState& viewState,
                                           const std::string& viewStateItemName) const;
    ViewElement* GetViewStateElementByName(const std::string& viewStateName,
                                           const std::string& viewStateItemName) const;
    ViewElement* GetCurrentViewStateElementByName(const std::string& viewStateItemName) const;
    template <class T, class... A>
    T* GetViewPageElementComponentByName(const A&... args) const {
        return ComponentOf<T>(GetViewPageElementByName(args...));
    }
    template <class T>
    T* GetCurrentViewPageElementComponentByName(const std::string& name) const {
        return ComponentOf<T>(GetCurrentViewPageElementByName(name));
    }
    template <class T, class... A>
    T* GetViewStateElementComponentByName(const A&... args) const {
        return ComponentOf<T>(GetViewStateElementByName(args...));
    }
    template <class T>
    T* GetCurrentViewStateElementComponentByName(const std::string& name) const {
        return ComponentOf<T>(GetCurrentViewStateElementByName(name));
    }

    void RefreshFullPage();
    void RefreshOverlayPage();
    void RefreshAll();

    void SetUpNavigationOnViewPage(ViewPage& vp);
    void DisableCurrentPageNavigation();
    void DisableAllOverlayPageNavigation();

    // ---- unique elements and models
    template <class T>
    T* GetSingletonViewElement() {
        auto it = SingletonViewElementDictionary.find(typeid(T));
        if (it != SingletonViewElementDictionary.end() && it->second)
            return dynamic_cast<T*>(it->second.Get());
        if (auto* c = WarmupUniqueViewElement(typeid(T))) return dynamic_cast<T*>(c);
        LogSingletonMissing();
        return nullptr;
    }
    template <class T>
    T* GetInjectionInstance() {
        return GetSingletonViewElement<T>();
    }
    // Makes (or finds) the unique element whose table entry names the type and registers its
    // singleton components; the component of exactly that type, or nullptr.
    engine::Component* WarmupUniqueViewElement(std::type_index type);
    void SetSharedModels(const Models& models);
    // Fills the injection-marked members of one object.
    static void InjectModels(engine::Object* targetObject);
    // Values: engine::Object* for models (empty when nothing is found). Throws
    // std::invalid_argument for an invalid scope and std::runtime_error for ambiguous page models
    // or a missing key.
    static std::any GetModelInstance(std::type_index typeToSearch, const std::string& memberNameKey,
                                     InjectScope injectScope, bool isMultiple = false);
    static std::any GetModelInstance(const engine::MemberInfo& memberInfo, InjectScope injectScope,
                                     bool isMultiple = false);
    // The models of the request whose items are being placed.
    static Models pageModelsCache;

    bool initOnAwake = true;
    bool autoPrewarm = true;
    std::shared_ptr<ViewSystemSaveData> viewSystemSaveData;
    float nextViewPageWaitTime = 0.0f;
    std::vector<engine::Handle<ViewElement>> currentLiveElementsInViewPage;
    std::vector<engine::Handle<ViewElement>> currentLiveElementsInViewState;

  protected:
    void OnWakeUp() override;
    // Live elements of the current page followed by those of its state; the same list is
    // emptied and refilled on every call.
    const std::vector<ViewElement*>& currentLiveElements();

  private:
    template <class T>
    static T* ComponentOf(ViewElement* element) {
        return element ? element->GetComponent<T>() : nullptr;
    }
    static void LogSingletonMissing();
    static engine::Block ChangePageRun(engine::Handle<ViewController> self,
                                       ViewSystem::FullPageChanger request);
    static engine::Block ShowOverlayRun(engine::Handle<ViewController> self,
                                        std::shared_ptr<ViewPage> vp,
                                        ViewSystem::OverlayPageChanger request);
    static engine::Block LeaveOverlayRun(engine::Handle<ViewController> self,
                                         std::shared_ptr<OverlayPageStatus> status,
                                         ViewSystem::OverlayPageChanger request);
    // Injection, overrides and events of one item's element, then its show run.
    void PlaceItem(ViewPageItem& item, ViewPage& page, const Models& models, bool reshowIfSamePage);
    // The page root when the path is empty, else the object at the path below this controller.
    engine::Transform* ParentOf(const ViewPageItem& item, const ViewPage& page,
                                const ViewElementTransform& placement);
    void PrewarmUniqueViewElements();
    void RegisterSingletons(ViewElement* instance);

    bool m_isReady = false;
    engine::Handle<ViewElementPool> m_viewElementPool;
    engine::Handle<engine::Transform> m_transformCache;
    engine::Handle<engine::Transform> m_rootCanvasTransform;
    std::map<std::string, bool> m_breakPointsStatus;
    std::vector<ViewElement*> m_currentLiveElements;
};

}  // namespace ViewSystem
