#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace engine {
class Component;
class EngineObject;
class Graphic;
class Transform;
}  // namespace engine

namespace ViewSystem {

// Told after a property override was written to it.
class IViewElementOverrideListener {
  public:
    virtual ~IViewElementOverrideListener() = default;
    virtual void OnApplyOverride() = 0;
};

// Changes members of components inside its element by name, binds UI events to handler
// methods named by class and method (found only through the type registry), and sets the
// navigation of the element's controls. Remembers every member's template value so that the
// element can be put back to its template state before it is reused. Main thread only.
class ViewRuntimeOverride : public engine::Behaviour {
  public:
    using EventDelegate = std::function<void(engine::Component*)>;
    struct EventRuntimeDatas {
        engine::UIEvent<>* boundEvent = nullptr;
        engine::Handle<engine::Component> component;
    };
    struct TemplateDefaultField {
        std::any defaultValue;
        std::string id;     // component key
        std::string field;  // member name
    };

    static constexpr const char* GeneratedScriptInstanceObjectName = "Generated_ViewSystem";

    ViewRuntimeOverride() = default;

    void ApplyOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas);
    void SetEvents(const std::vector<ViewElementEventData>& eventDatas);
    void SetEvent(const ViewElementEventData& eventData,
                  engine::Component* scriptInstance = nullptr);
    void ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas);
    void DisableNavigation();
    void RevertToLastNavigation();
    void ClearAllEvent();
    void ResetToDefaultValues();

    // Empties the handler cache shared by all elements (the controller does it at wake-up).
    static void ClearCachedEventDelegate();
    static size_t CachedDelegateCount() { return cachedDelegate().size(); }

    // Helpers.
    engine::Transform* GetTransform(const std::string& path);
    // The component key and the target (a component, or the scene object for "GameObject").
    std::pair<std::string, engine::EngineObject*> GetCachedComponent(
        engine::Transform* targetTransform, const std::string& targetPath,
        const std::string& targetComponentType);
    static std::any GetPropertyValue(engine::EngineObject* target, const std::string& name);
    static void SetPropertyValue(engine::EngineObject* target, const std::string& name,
                                 const std::any& value);
    static engine::Component* GenerateScriptInstance(const engine::TypeInfo& type);
    static EventDelegate CreateOpenDelegate(const std::string& methodName, engine::Object* target);
    void EventHandler(const std::string& handlerId);

    std::map<int, engine::Navigation::Mode> lastNavigationDatas;
    std::map<std::string, EventRuntimeDatas> cachedEvents;
    std::map<std::string, EventDelegate> currentEventDelegates;
    engine::Handle<engine::Component> currentComponent;
    std::function<void()> OnApplyOverride;
    std::map<std::string, engine::Handle<engine::EngineObject>> cachedComponent;
    std::vector<engine::Handle<engine::Graphic>> requireSetDirtyTarget;
    std::vector<std::string> currentModifiedField;
    std::map<std::string, TemplateDefaultField> templateDefaultFields;

  private:
    static std::map<std::string, EventDelegate>& cachedDelegate();
    void ApplyOverride(const ViewElementPropertyOverrideData& data);
    std::vector<engine::Selectable*> ActiveSelectables() const;
    std::string RootName() const;
    // Keys found so far, misses included (a miss is stored as none and reported once).
    std::map<std::string, bool> m_cachedKeys;
};

}  // namespace ViewSystem
