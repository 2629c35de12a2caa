#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Handle.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewElementPool.h"
#include "viewsystem/ViewElementRuntimePool.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewSystemSaveData.h"

namespace engine {
class Component;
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
    static std::map<std::type_index, engine::Handle<engine::Component>> SingletonViewElementDictionary;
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

    engine::Transform* rootCanvasTransform() const { return m_rootCanvasTransform.Get(); }
    engine::Transform* transformCache() const { return m_transformCache.Get(); }
    ViewElementPool* viewElementPool() const { return m_viewElementPool.Get(); }

    void OnDestroy() override;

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
