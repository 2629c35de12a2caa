/*
 * Applies property overrides, event bindings and navigation settings to an element's object tree,
 * and can put overridden properties back. Targets are found by path and component type through
 * GetCachedComponent, whose keys the override tables build on. ApplyOverride saves a property's
 * value before its first write, and ResetToDefaultValues writes the saved values back. SetEvent
 * attaches a listener per binding but stores the handler separately in currentEventDelegates,
 * where EventHandler looks it up when the event fires, so handlers can be replaced or cleared
 * while listeners stay attached.
 */
#include "viewsystem/ViewRuntimeOverride.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

namespace {
// Path and type together identify a target: Panel/Title and Text give Panel/Title#Text.
std::string ComponentKey(const std::string& path, const std::string& type) {
    return path + "#" + type;
}

// The member that GetPropertyValue / SetPropertyValue address on a component.
const engine::MemberInfo* FindMemberFor(engine::EngineObject* target, const std::string& name) {
    const auto* type = target ? target->GetType() : nullptr;
    if (!type) return nullptr;
    // A field with the exact name wins. Only engine types get a second try, with the name mapped
    // to a property, so a property of another type is not reached.
    if (const auto* m = type->FindMember(name); m && m->kind == engine::MemberKind::Field) return m;
    if (ViewSystemUtilitys::IsEngineTypeOrInheritsEngineType(*type)) {
        const std::string mapped = ViewSystemUtilitys::ParseEngineProperty(name);
        if (const auto* m = type->FindMember(mapped); m && m->kind == engine::MemberKind::Property)
            return m;
    }
    return nullptr;
}

// The empty value of a member's type (none, zero or false), for a write that did not fit.
std::any EmptyValueOf(const engine::MemberInfo& m) {
    // The static type of each result matters, because std::any matches types exactly: 0.0f and 0.0
    // are different values here. A type not listed gives an empty any.
    if (m.isReference) return static_cast<engine::Object*>(nullptr);
    if (m.valueType == typeid(float)) return 0.0f;
    if (m.valueType == typeid(double)) return 0.0;
    if (m.valueType == typeid(int)) return 0;
    if (m.valueType == typeid(int64_t)) return int64_t{0};
    if (m.valueType == typeid(bool)) return false;
    if (m.valueType == typeid(std::string)) return std::string();
    return {};
}

// A button's click event is returned directly, under either of its two names. For other members
// the value must hold a pointer to an event without arguments; otherwise the result is null and
// SetEvent attaches no listener.
engine::UIEvent<>* BindableEvent(engine::EngineObject* target, const std::string& member,
                                 const std::any& value) {
    if (auto* button = dynamic_cast<engine::Button*>(target);
        button && (member == "onClick" || member == "m_OnClick")) {
        return &button->m_OnClick;
    }
    if (auto* e = std::any_cast<engine::UIEvent<>*>(&value)) return *e;
    return nullptr;
}
}  // namespace

// One cache for all elements, keyed by script and method name and made on first use. Clearing it
// does not touch the copies already stored in an element's currentEventDelegates.
std::map<std::string, ViewRuntimeOverride::EventDelegate>& ViewRuntimeOverride::cachedDelegate() {
    static std::map<std::string, EventDelegate> cache;
    return cache;
}

void ViewRuntimeOverride::ClearCachedEventDelegate() {
    cachedDelegate().clear();
}

std::string ViewRuntimeOverride::RootName() const {
    return gameObject() ? gameObject()->GetName() : std::string();
}

engine::Transform* ViewRuntimeOverride::GetTransform(const std::string& path) {
    if (!gameObject()) return nullptr;
    if (path.empty()) return transform();
    return transform()->Find(path);
}

// Finds a component once per path and type. m_cachedKeys records that a search took place, whether
// or not it succeeded, so a failure is logged once and later calls return null without searching
// again. A target destroyed after being cached also comes back as null.
std::pair<std::string, engine::EngineObject*> ViewRuntimeOverride::GetCachedComponent(
    engine::Transform* targetTransform, const std::string& targetPath,
    const std::string& targetComponentType) {
    const std::string key = ComponentKey(targetPath, targetComponentType);
    if (m_cachedKeys.count(key)) return {key, cachedComponent[key].Get()};
    engine::EngineObject* target = nullptr;
    if (targetTransform) {
        auto* go = targetTransform->gameObject();
        if (targetComponentType == "GameObject" || targetComponentType == "Engine.GameObject") {
            target = go;
        } else {
            target = ViewSystemUtilitys::GetComponent(go, targetComponentType);
        }
    }
    if (!target) {
        ViewSystemLog::LogError("Cannot find the component of type " + targetComponentType +
                                " on " + RootName() + " at path [" + targetPath + "]");
    }
    m_cachedKeys[key] = true;
    cachedComponent[key].Reset(target);
    return {key, target};
}

// The active state of a GameObject is answered before the member search. A null target, or a
// member that is absent or unreadable, gives an empty any.
std::any ViewRuntimeOverride::GetPropertyValue(engine::EngineObject* target,
                                               const std::string& name) {
    if (auto* go = dynamic_cast<engine::GameObject*>(target); go && name == "m_IsActive")
        return go->activeSelf();
    const auto* m = FindMemberFor(target, name);
    if (!m || !m->canRead) return {};
    return m->Get(m->isStatic ? nullptr : target);
}

void ViewRuntimeOverride::SetPropertyValue(engine::EngineObject* target, const std::string& name,
                                           const std::any& value) {
    if (auto* go = dynamic_cast<engine::GameObject*>(target); go && name == "m_IsActive") {
        // The pointer form of any_cast gives null instead of throwing, so a value that is not a
        // bool deactivates the object.
        const bool* active = std::any_cast<bool>(&value);
        go->SetActive(active && *active);
        return;
    }
    const auto* m = FindMemberFor(target, name);
    if (!m || !m->canWrite) return;
    engine::Object* obj = m->isStatic ? nullptr : target;
    // A value that the member refuses is replaced by the empty value of its type, so the old value
    // does not survive: a refused write to an int leaves 0.
    if (!m->Set(obj, value)) m->Set(obj, EmptyValueOf(*m));
}

void ViewRuntimeOverride::ApplyOverrides(
    const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
    // Applied in list order, so when two entries name the same property the later one stays.
    for (const auto& data : overrideDatas) ApplyOverride(data);
}

void ViewRuntimeOverride::ApplyOverride(const ViewElementPropertyOverrideData& data) {
    auto* t = GetTransform(data.targetTransformPath);
    if (!t) {
        ViewSystemLog::LogError("Target GameObject cannot be found [" + RootName() + " / " +
                                data.targetTransformPath + "]");
        return;
    }
    auto [key, target] = GetCachedComponent(t, data.targetTransformPath, data.targetComponentType);
    if (!target) {
        ViewSystemLog::LogError("Target Component cannot be found [" + data.targetComponentType +
                                "]");
        return;
    }
    // Adds the property to the component key: Icon#Image#m_Color for that property of the Image at
    // path Icon.
    const std::string id = key + "#" + data.targetPropertyName;
    // Saved only on the first override of a field and kept across resets. Saving again on a second
    // override would record the first override's value as the default.
    if (!templateDefaultFields.count(id)) {
        templateDefaultFields[id] = TemplateDefaultField{
            GetPropertyValue(target, data.targetPropertyName), key, data.targetPropertyName};
    }
    currentModifiedField.push_back(id);
    SetPropertyValue(target, data.targetPropertyName, data.Value.GetValue());

    engine::Graphic* graphic = dynamic_cast<engine::Graphic*>(target);
    if (graphic) {
        graphic->SetAllDirty();
        requireSetDirtyTarget.emplace_back(graphic);
    }
    // Both notifications share one try block: when the callback throws, the target's own listener
    // is not told. The value has already been written by then.
    try {
        if (OnApplyOverride) OnApplyOverride();
        if (auto* listener = dynamic_cast<IViewElementOverrideListener*>(target))
            listener->OnApplyOverride();
    } catch (...) {
        // A listener's failure does not stop the placement.
    }
}

// Writes back the saved value of each field changed since the last reset. A field overridden twice
// is listed twice and simply gets the same default again. The saved defaults themselves stay for
// later overrides.
void ViewRuntimeOverride::ResetToDefaultValues() {
    for (const auto& id : currentModifiedField) {
        auto it = templateDefaultFields.find(id);
        if (it == templateDefaultFields.end()) continue;
        // The stored id is the component key without the property name, which is what
        // cachedComponent is keyed by. A component destroyed since is skipped.
        auto c = cachedComponent.find(it->second.id);
        if (c == cachedComponent.end() || !c->second) continue;
        SetPropertyValue(c->second.Get(), it->second.field, it->second.defaultValue);
    }
    currentModifiedField.clear();
    requireSetDirtyTarget.clear();
}

void ViewRuntimeOverride::SetEvents(const std::vector<ViewElementEventData>& eventDatas) {
    for (const auto& data : eventDatas) SetEvent(data, nullptr);
}

// Works in two halves: the listener is attached to the target's event unless this binding already
// exists, then the handler it will call is chosen and stored. A given scriptInstance receives the
// call itself; without one, an instance of the script class is searched for or generated.
void ViewRuntimeOverride::SetEvent(const ViewElementEventData& item,
                                   engine::Component* scriptInstance) {
    auto* t = GetTransform(item.targetTransformPath);
    if (!t) {
        ViewSystemLog::LogError("Target GameObject cannot be found [" + RootName() + " / " +
                                    item.targetTransformPath + "]",
                                this);
        return;
    }
    // For script Shop and method Buy on the onClick of a Button at Panel/Ok, handlerId is Shop;Buy
    // and bindingKey is Panel/Ok;Button;onClick;Shop;Buy. Handlers are stored under handlerId
    // alone, so two buttons bound to Shop;Buy share one entry.
    const std::string handlerId = item.scriptName + ";" + item.methodName;
    const std::string bindingKey = item.targetTransformPath + ";" + item.targetComponentType + ";" +
                                   item.targetPropertyName + ";" + handlerId;
    auto cached = cachedEvents.find(bindingKey);
    if (cached == cachedEvents.end()) {
        auto [key, target] =
            GetCachedComponent(t, item.targetTransformPath, item.targetComponentType);
        EventRuntimeDatas datas;
        datas.component.Reset(dynamic_cast<engine::Component*>(target));
        datas.boundEvent = target ? BindableEvent(target, item.targetPropertyName,
                                                  GetPropertyValue(target, item.targetPropertyName))
                                  : nullptr;
        // Reached once per bindingKey, because the result is cached even when there is no event to
        // bind. Adding the listener on every call would run the handler several times for one
        // click.
        if (datas.boundEvent) {
            // The listener holds a handle and an id, not the handler: it does nothing once this
            // component is gone, and it picks up whichever handler is stored when the event fires.
            engine::Handle<ViewRuntimeOverride> self(this);
            datas.boundEvent->AddListener([self, handlerId]() {
                if (auto* me = self.Get()) me->EventHandler(handlerId);
            });
        }
        cached = cachedEvents.emplace(bindingKey, std::move(datas)).first;
    }
    if (item.scriptName.empty() || item.methodName.empty()) {
        ViewSystemLog::LogError(
            "ViewElementEventData of " + RootName() +
                " trying to override is incorrect, please check your event override setting",
            this);
        return;
    }
    // A binding made for a given instance calls that instance: it is made for this element alone
    // and kept out of the shared cache, which would otherwise hand the first instance's handler
    // to every element of the same screen class.
    if (scriptInstance) {
        EventDelegate handler;
        try {
            handler = CreateOpenDelegate(item.methodName, scriptInstance);
        } catch (...) {
            ViewSystemLog::LogError(
                "Create event delegate faild, make sure the method or the instance is exinst. "
                "Exception:" +
                    engine::DescribeException(std::current_exception()),
                this);
        }
        // After a failure this stores an empty handler, which replaces an earlier one under the
        // same id and is skipped by EventHandler.
        currentEventDelegates[handlerId] = std::move(handler);
        currentComponent = cached->second.component;
        return;
    }
    auto& cache = cachedDelegate();
    auto found = cache.find(handlerId);
    if (found == cache.end()) {
        EventDelegate handler;
        if (const auto* type = ViewSystemUtilitys::FindType(item.scriptName)) {
            try {
                engine::Object* instance = scriptInstance;
                if (!instance) {
                    // The visit goes on after a match, so the test on instance keeps the first
                    // component whose type is the script class or derives from it.
                    engine::Engine::Current().ForEachComponent(false, [&](engine::Component* c) {
                        const auto* t = c->GetType();
                        if (!instance && t && (t == type || t->IsSubclassOf(*type))) instance = c;
                    });
                }
                if (!instance) instance = GenerateScriptInstance(*type);
                handler = CreateOpenDelegate(item.methodName, instance);
            } catch (...) {
                ViewSystemLog::LogError(
                    "Create event delegate faild, make sure the method or the instance is exinst. "
                    "Exception:" +
                        engine::DescribeException(std::current_exception()),
                    this);
                handler = nullptr;
            }
        }
        // A failed or unknown handler is cached as empty too, so it is not tried again until
        // ClearCachedEventDelegate.
        found = cache.emplace(handlerId, std::move(handler)).first;
    }
    currentEventDelegates[handlerId] = found->second;
    currentComponent = cached->second.component;
}

// Generated scripts gather on one holder object, found by name and created when absent. A type
// whose instance is not a component raises an exception, which SetEvent catches and logs.
engine::Component* ViewRuntimeOverride::GenerateScriptInstance(const engine::TypeInfo& type) {
    auto& engine = engine::Engine::Current();
    auto* holder = engine.FindGameObject(GeneratedScriptInstanceObjectName);
    if (!holder) holder = engine::GameObject::Create(GeneratedScriptInstanceObjectName);
    auto object = type.CreateInstance();
    auto component = std::dynamic_pointer_cast<engine::Component>(object);
    if (!component)
        throw std::invalid_argument(type.FullName() + " is no component that can be generated");
    return holder->AddComponentShared(std::move(component));
}

// Binds a method name to one instance. It throws when the instance, its type information or a
// matching method is missing; it never returns an empty delegate, and SetEvent turns the exception
// into an empty handler.
ViewRuntimeOverride::EventDelegate ViewRuntimeOverride::CreateOpenDelegate(
    const std::string& methodName, engine::Object* target) {
    if (!target || !target->GetType())
        throw std::invalid_argument("no instance for the handler " + methodName);
    const engine::MethodInfo* method =
        ViewSystemUtilitys::FindEventHandler(*target->GetType(), methodName);
    if (!method) {
        throw std::invalid_argument("Method " + methodName +
                                    " taking one Component is not registered on " +
                                    target->GetTypeName());
    }
    // The closure keeps a raw pointer to the target. The weak pointer tells it when the component
    // is gone, so that pointer is not used afterwards, and it does not keep the component alive.
    std::weak_ptr<engine::Object> owner;
    if (auto* eo = dynamic_cast<engine::Component*>(target)) owner = eo->weak_from_this();
    return [method, target, owner](engine::Component* component) {
        if (owner.expired()) return;
        method->Invoke(method->isStatic ? nullptr : target,
                       {std::any(static_cast<engine::Object*>(component))});
    };
}

void ViewRuntimeOverride::EventHandler(const std::string& handlerId) {
    auto* controller = ViewElement::viewController.Get();
    // Both conditions are needed to block an event: a running page transition and the protection
    // switch. A blocked event is dropped, not replayed after the transition.
    if (controller && controller->IsPageTransition() &&
        ViewControllerBase::builtInClickProtection) {
        ViewSystemLog::LogWarning(
            "The page is in transition, event will not fire! or disable the click protection in "
            "the global setting");
        return;
    }
    auto it = currentEventDelegates.find(handlerId);
    if (it != currentEventDelegates.end() && it->second) it->second(currentComponent.Get());
}

// Silences the element without detaching listeners: they stay attached, find no handler and do
// nothing. Since cachedEvents still lists the bindings, a later SetEvent only has to store the
// handler again.
void ViewRuntimeOverride::ClearAllEvent() {
    currentEventDelegates.clear();
}

// A missing object or component skips that entry and the rest still apply. These writes are not
// entered in currentModifiedField, so ResetToDefaultValues does not undo them.
void ViewRuntimeOverride::ApplyNavigation(
    const std::vector<ViewElementNavigationData>& navigationDatas) {
    for (const auto& data : navigationDatas) {
        auto* t = GetTransform(data.targetTransformPath);
        if (!t) {
            ViewSystemLog::LogError("Target GameObject cannot be found [" + RootName() + " / " +
                                    data.targetTransformPath + "]");
            continue;
        }
        auto [key, target] =
            GetCachedComponent(t, data.targetTransformPath, data.targetComponentType);
        if (!target) continue;
        // A selectable's navigation goes through its setter; other targets or property names take
        // the general member write.
        if (auto* s = dynamic_cast<engine::Selectable*>(target);
            s && data.targetPropertyName == "m_Navigation") {
            s->SetNavigation(data.navigation());
        } else {
            SetPropertyValue(target, data.targetPropertyName, data.navigation());
        }
    }
}

std::vector<engine::Selectable*> ViewRuntimeOverride::ActiveSelectables() const {
    return gameObject() ? gameObject()->GetComponentsInChildren<engine::Selectable>(false)
                        : std::vector<engine::Selectable*>{};
}

// Records the mode of each selectable by instance id and then sets it to None. Only the mode
// changes in the copied settings, so the rest of the navigation survives. Each call starts a new
// record from the current modes, so call RevertToLastNavigation before disabling again.
void ViewRuntimeOverride::DisableNavigation() {
    lastNavigationDatas.clear();
    for (auto* s : ActiveSelectables()) {
        lastNavigationDatas[s->GetInstanceID()] = s->navigation().mode;
        auto n = s->navigation();
        n.mode = engine::Navigation::Mode::None;
        s->SetNavigation(n);
    }
}

void ViewRuntimeOverride::RevertToLastNavigation() {
    for (auto* s : ActiveSelectables()) {
        auto it = lastNavigationDatas.find(s->GetInstanceID());
        // A selectable that was not among those disabled has no record and keeps its present mode.
        if (it == lastNavigationDatas.end()) continue;
        auto n = s->navigation();
        n.mode = it->second;
        s->SetNavigation(n);
    }
}

}  // namespace ViewSystem
