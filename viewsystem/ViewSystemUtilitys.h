#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "viewsystem/ViewPageItem.h"

namespace engine {
class Canvas;
class Component;
class GameObject;
class MethodInfo;
class Routine;
class TypeInfo;
class GraphicRaycaster;
class RectTransform;
class Transform;
}  // namespace engine

namespace ViewSystem {

class SafePadding;
class ViewElement;
class ViewPage;
class ViewState;

// Shared steps of the page flows: page roots, the running platform, delay and duration sums.
class ViewSystemUtilitys {
  public:
    // One page root: its rectangle (pages place their items under it), its own canvas (which
    // sorts the page), its raycaster and its safe padding.
    struct PageRootWrapper {
        engine::Handle<engine::RectTransform> uiRect;
        engine::Handle<engine::Canvas> canvas;
        engine::Handle<engine::GraphicRaycaster> raycaster;
        engine::Handle<SafePadding> safePadding;
    };

    static std::map<std::string, std::shared_ptr<PageRootWrapper>> pageRootCache;

    // Maps the running platform to its exclusion bit and remembers it; other platforms get the
    // remembered value (Nothing at first).
    static ViewPageItem::PlatformOption SetupPlatformDefine();
    static void ResetPlatform();

    // "Page_FullPage" for every full page; "Page_" + the state (or the page's name when it has
    // none) for an overlay.
    static std::string GetPageRootName(const ViewPage& viewPage);
    // The cached root of that name (re-sorted to sortingOrder) or a new one filling canvasRoot.
    static std::shared_ptr<PageRootWrapper> CreatePageTransform(const std::string& name,
                                                                engine::Transform* canvasRoot,
                                                                int sortingOrder,
                                                                const std::string& layerName);
    static void ClearPageRootCache();

    // Largest delayIn / delayOut of the items; 0 when none is above 0.
    static float CalculateDelayInTime(
        const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems);
    static float CalculateDelayOutTime(
        const std::vector<std::shared_ptr<ViewPageItem>>& viewPageItems);
    // Largest in / out duration of the elements, clamped to 0..maxClampTime; missing elements
    // are skipped with an error.
    static float CalculateOnShowDuration(const std::vector<ViewElement*>& viewElements,
                                         float maxClampTime = 1.0f);
    static float CalculateOnLeaveDuration(const std::vector<ViewElement*>& viewElements,
                                          float maxClampTime = 1.0f);

    // One live overlay slot.
    struct OverlayPageStatus {
        enum class Transition : int32_t { None = 0, Show = 1, Leave = 2 };
        std::shared_ptr<ViewPage> viewPage;
        std::shared_ptr<ViewState> viewState;
        std::shared_ptr<engine::Routine> pageChangeRoutine;
        Transition transition = Transition::None;

        bool IsTransition() const { return transition != Transition::None; }
        void SetIsTransition(bool value) {
            transition = value ? Transition::Show : Transition::None;
        }
        // The live elements of the page's items, then those of the state's items.
        std::vector<ViewElement*> currentViewElements() const;
    };

    // A registered type by full name, else by short name; nullptr when none.
    static const engine::TypeInfo* FindType(const std::string& typeName);
    // The object's component of the named type (nullptr when none or no such type). The scene
    // object's own type name is refused with std::invalid_argument: a scene object is no
    // component.
    static engine::Component* GetComponent(engine::GameObject* target, const std::string& typeName);
    static std::string ParseEngineProperty(const std::string& name);
    static bool IsEngineTypeOrInheritsEngineType(const engine::TypeInfo& type);
    // The handler an event binding names, by the rule bindings are made with: a registered
    // method of the type or a base, its name compared without case, taking the clicked
    // component. nullptr when there is none.
    static const engine::MethodInfo* FindEventHandler(const engine::TypeInfo& type,
                                                      const std::string& methodName);

  private:
    static ViewPageItem::PlatformOption s_platform;
};

}  // namespace ViewSystem
