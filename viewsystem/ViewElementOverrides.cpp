// The element's part in overrides, event bindings, navigation and model injection.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "utility/reflection/ReflectionUtility.h"
#include "viewsystem/OverrideAttribute.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementOverride.h"
#include "viewsystem/ViewRuntimeOverride.h"

namespace ViewSystem {

// Returns null only when the element has no object, which is why callers test the result. A
// component already on the object is reused before one is added.
ViewRuntimeOverride* ViewElement::runtimeOverride() {
    if (auto* o = m_runtimeOverride.Get()) return o;
    auto* go = gameObject();
    if (!go) return nullptr;
    auto* o = go->GetComponent<ViewRuntimeOverride>();
    if (!o) o = go->AddComponent<ViewRuntimeOverride>();
    m_runtimeOverride.Reset(o);
    return o;
}

void ViewElement::ApplyOverrides(
    const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
    // Reverting first means a value missing from the new list returns to the template instead of
    // lingering. It also clears events and navigation, so ApplyEvents and ApplyNavigation have to
    // come after this call. Attributes run last and therefore act on top of the list.
    RevertOverrides();
    if (auto* o = runtimeOverride()) o->ApplyOverrides(overrideDatas);
    for (auto& r : m_lifeCyclesObjects) {
        // The lock keeps the owner alive while its attributes run; expired owners and receivers
        // that are not components are skipped.
        auto owner = r.owner.lock();
        if (auto* c = dynamic_cast<engine::Component*>(owner.get())) ApplyAutoOverrideAttribute(c);
    }
}

void ViewElement::ApplyOverrides(const ViewElementOverride& overrideDatas) {
    ApplyOverrides(overrideDatas.GetValues());
}

void ViewElement::AddOverrides(const std::vector<ViewElementPropertyOverrideData>& overrideDatas) {
    if (auto* o = runtimeOverride()) o->ApplyOverrides(overrideDatas);
}

void ViewElement::AddOverrides(const ViewElementOverride& overrideDatas) {
    AddOverrides(overrideDatas.GetValues());
}

void ViewElement::AddOverride(const ViewElementPropertyOverrideData& overrideData) {
    AddOverrides({overrideData});
}

void ViewElement::RevertOverrides() {
    // Even a revert adds the override component if the object has none yet.
    auto* o = runtimeOverride();
    if (!o) return;
    o->ClearAllEvent();
    o->ResetToDefaultValues();
    o->RevertToLastNavigation();
}

void ViewElement::ApplyEvents(const std::vector<ViewElementEventData>& eventDatas) {
    // An empty list leaves the bound handlers as they are and adds no component; clearing them is
    // the job of RevertOverrides.
    if (eventDatas.empty()) return;
    if (auto* o = runtimeOverride()) o->SetEvents(eventDatas);
}

void ViewElement::ApplyNavigation(const std::vector<ViewElementNavigationData>& navigationDatas) {
    // Likewise, an empty list keeps the navigation in force.
    if (navigationDatas.empty()) return;
    if (auto* o = runtimeOverride()) o->ApplyNavigation(navigationDatas);
}

void ViewElement::AddEvent(const ViewElementEventData& eventData,
                           engine::Component* scriptInstance) {
    if (auto* o = runtimeOverride()) o->SetEvent(eventData, scriptInstance);
}

void ViewElement::ApplyAutoOverrideAttribute(engine::Component* component) {
    const auto* type = component ? component->GetType() : nullptr;
    if (!type) return;
    for (const auto* member : QuillbeamGames::ReflectionUtility::GetMembers(*type)) {
        QuillbeamGames::ReflectedMember reflected(member);
        for (const auto* a : reflected.Attributes(true)) {
            if (auto* o = dynamic_cast<const OverrideAttribute*>(a))
                o->OnMemberApply(*this, *component, reflected);
        }
    }
    // Methods get their own pass after the members above, so an attribute on a method sees the
    // effects of those already applied to members.
    for (const auto& method : type->DeclaredMethods()) {
        QuillbeamGames::ReflectedMember reflected(method.get());
        for (const auto* a : reflected.Attributes(true)) {
            if (auto* o = dynamic_cast<const OverrideAttribute*>(a))
                o->OnMemberApply(*this, *component, reflected);
        }
    }
}

void ViewElement::ApplyModelInject() {
    // Iterating over a copy keeps the loop valid if injection registers or unregisters a receiver.
    // One added meanwhile is not visited in this call.
    auto receivers = m_lifeCyclesObjects;
    for (auto& r : receivers) {
        if (auto owner = r.owner.lock()) ViewController::InjectModels(owner.get());
    }
}

}  // namespace ViewSystem
