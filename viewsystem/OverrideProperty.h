#pragma once
#include <optional>
#include <string>
#include <utility>

#include "viewsystem/OverrideAttribute.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace ViewSystem {

// On a field: writes the field's current value to a member of a component inside the element.
class OverrideProperty : public OverrideAttribute {
  public:
    // targetComponent: the registered full name of the component type.
    OverrideProperty(std::string targetPath, std::string targetComponent,
                     std::string targetProperty)
        : targetPath(std::move(targetPath)),
          targetProperty(std::move(targetProperty)),
          targetComponent(std::move(targetComponent)) {}
    void OnMemberApply(ViewElement& viewElement, engine::Component& source,
                       const QuillbeamGames::ReflectedMember& memberInfo) const override;

    std::string targetPath;
    std::string targetProperty;
    std::string targetComponent;
    // The record of the most recent apply.
    mutable std::optional<ViewElementPropertyOverrideData> overrideData;
};

}  // namespace ViewSystem
