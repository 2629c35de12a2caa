/*
 * Turns an attribute on a component's field or method into a record handed to a view element: a
 * field's current value becomes a property override, a method becomes an event binding. A member
 * of the wrong kind is skipped silently, while a missing target or a type mismatch is logged and
 * nothing is applied. Otherwise the record is filled with the target path, component and property
 * names, kept in the attribute object and passed on. Exceptions thrown on the way are caught and
 * logged.
 */
#include "viewsystem/OverrideAttribute.h"

#include <typeinfo>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "viewsystem/OverrideButtonEvent.h"
#include "viewsystem/OverrideProperty.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

namespace {
// Replaces the first occurrence of each token, so "{0} on {1}" with member "title" and element
// "Row" gives "title on Row". An element without a game object gives an empty name. The extra text
// goes in last, so tokens inside it stay as they are.
std::string Format(const char* text, const QuillbeamGames::ReflectedMember& member,
                   const ViewElement& element, const std::string& extra = "") {
    std::string s = text;
    auto replace = [&s](const std::string& token, const std::string& with) {
        auto pos = s.find(token);
        if (pos != std::string::npos) s.replace(pos, token.size(), with);
    };
    replace("{0}", member.Name());
    replace("{1}", element.gameObject() ? element.gameObject()->GetName() : std::string());
    replace("{2}", extra);
    return s;
}
}  // namespace

void OverrideProperty::OnMemberApply(ViewElement& viewElement, engine::Component& source,
                                     const QuillbeamGames::ReflectedMember& memberInfo) const {
    try {
        const auto* field = memberInfo.Member();
        if (!field || field->kind != engine::MemberKind::Field) return;
        const auto* type = ViewSystemUtilitys::FindType(targetComponent);
        const auto* target = type ? type->FindMember(targetProperty) : nullptr;
        // An unknown component type ends here too, with the same message as an unknown member.
        // Past this check type is therefore not null either, which the FullName call below relies
        // on.
        if (!target) {
            ViewSystemLog::LogError(
                Format("OverrideAttribute member not found when try to override {0} on {1}",
                       memberInfo, viewElement));
            return;
        }
        // The types must be identical, as nothing is converted: an int field does not override a
        // float member.
        if (target->valueType != field->valueType) {
            ViewSystemLog::LogError(
                Format("OverrideAttribute find type mismatch when try to override {0} on {1}",
                       memberInfo, viewElement));
            return;
        }
        // One attribute object serves every component of the class (the registry keeps one), so
        // the record takes the field's value of this source on every apply.
        ViewElementPropertyOverrideData data;
        data.targetTransformPath = targetPath;
        data.targetComponentType = type->FullName();
        data.targetPropertyName = targetProperty;
        data.Value.SetValue(field->Get(&source));
        overrideData = data;
        viewElement.AddOverride(data);
    } catch (...) {
        ViewSystemLog::LogError(
            Format("Unhandle exception occur when try to override {0} on {1}, msg: {2}", memberInfo,
                   viewElement, engine::DescribeException(std::current_exception())));
    }
}

void OverrideButtonEvent::OnMemberApply(ViewElement& viewElement, engine::Component& source,
                                        const QuillbeamGames::ReflectedMember& memberInfo) const {
    try {
        const auto* method = memberInfo.Method();
        if (!method) return;
        if (method->parameterTypes.size() != 1) {
            ViewSystemLog::LogError(
                Format("Target method should have only one [Component] parameter when try to "
                       "override {0} on {1}",
                       memberInfo, viewElement));
            return;
        }
        // Exactly engine::Component* is accepted; a parameter declared as a pointer to a derived
        // component type is refused.
        if (method->parameterTypes[0] != std::type_index(typeid(engine::Component*))) {
            ViewSystemLog::LogError(
                Format("Target method parameter type mismatch when try to override {0} on {1}",
                       memberInfo, viewElement));
            return;
        }
        // Filled on the first apply that passes the checks and reused afterwards. The component
        // that handles the event is not part of this record, so it is passed anew on every apply.
        if (!overrideData) {
            ViewElementEventData data;
            data.targetTransformPath = targetPath;
            data.targetComponentType = targetComponent;
            data.targetPropertyName = targetProperty;
            data.scriptName = source.GetTypeName();
            data.methodName = method->name;
            overrideData = data;
        }
        // The handler is the method of this very component (see ViewRuntimeOverride::SetEvent).
        viewElement.AddEvent(*overrideData, &source);
    } catch (...) {
        ViewSystemLog::LogError(
            Format("Unhandle exception occur when try to override {0} on {1}, msg: {2}", memberInfo,
                   viewElement, engine::DescribeException(std::current_exception())));
    }
}

}  // namespace ViewSystem
