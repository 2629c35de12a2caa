#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Attribute.h"
#include "engine/Behaviour.h"
#include "utility/reflection/ReflectedMember.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace engine {
class Component;
}

namespace ViewSystem {

class ViewElement;

// An editor-filled set of property overrides kept on a screen component.
class ViewElementOverride {
public:
    std::vector<ViewElementPropertyOverrideData> values;
    const std::vector<ViewElementPropertyOverrideData>& GetValues() const { return values; }
    void Add(const ViewElementPropertyOverrideData& item) { values.push_back(item); }
    void AddRange(const std::vector<ViewElementPropertyOverrideData>& list) {
        values.insert(values.end(), list.begin(), list.end());
    }
};

// Holds an override set for the editor; does nothing at run time.
class ViewElementOverrideHelper : public engine::Behaviour {
public:
    ViewElementOverrideHelper() = default;
    ViewElementOverrideHelper(const ViewElementOverrideHelper& other) = default;
    ViewElementOverride overrideData;
};

// A member attribute that an element applies when its overrides are applied.
class OverrideAttribute : public engine::Attribute {
public:
    virtual void OnMemberApply(ViewElement& viewElement, engine::Component& source,
                               const QuillbeamGames::ReflectedMember& memberInfo) const = 0;
};

// On a field: writes the field's current value to a member of a component inside the element.
class OverrideProperty : public OverrideAttribute {
public:
    // targetComponent: the registered full name of the component type.
    OverrideProperty(std::string targetPath, std::string targetComponent, std::string targetProperty)
        : targetPath(std::move(targetPath)), targetProperty(std::move(targetProperty)),
          targetComponent(std::move(targetComponent)) {}
    void OnMemberApply(ViewElement& viewElement, engine::Component& source,
                       const QuillbeamGames::ReflectedMember& memberInfo) const override;

    std::string targetPath;
    std::string targetProperty;
    std::string targetComponent;
    // The record of the most recent apply.
    mutable std::optional<ViewElementPropertyOverrideData> overrideData;
};

// On a handler method taking one component: binds the button at the path to it.
class OverrideButtonEvent : public OverrideAttribute {
public:
    explicit OverrideButtonEvent(std::string targetPath) : targetPath(std::move(targetPath)) {}
    void OnMemberApply(ViewElement& viewElement, engine::Component& source,
                       const QuillbeamGames::ReflectedMember& memberInfo) const override;

    std::string targetPath;
    std::string targetProperty = "onClick";
    std::string targetComponent = "Engine.UI.Button";
    mutable std::optional<ViewElementEventData> overrideData;
};

// Marks handler methods offered by the editor for event bindings; no run-time behaviour.
class ViewSystemEventAttribute : public engine::Attribute {
public:
    ViewSystemEventAttribute() = default;
    explicit ViewSystemEventAttribute(std::string groupName) : groupName(std::move(groupName)) {}
    const std::string& GetGroupName() const { return groupName; }
    std::string groupName = "Default";
};

class ViewEventGroup : public engine::Attribute {
public:
    explicit ViewEventGroup(std::string groupName) : groupName(std::move(groupName)) {}
    const std::string& GetGroupName() const { return groupName; }
    std::string groupName;
};

}  // namespace ViewSystem
