#pragma once
#include <optional>
#include <string>
#include <utility>

#include "viewsystem/OverrideAttribute.h"
#include "viewsystem/ViewSystemComponentData.h"

namespace ViewSystem {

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

}  // namespace ViewSystem
