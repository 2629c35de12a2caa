#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// A method offered as an action on the node. At most once per method.
class NodeActionAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Method;

    NodeActionAttribute() = default;
    explicit NodeActionAttribute(std::string actionName) : actionName(std::move(actionName)) {}

    std::string actionName;
    // No icon until one is named.
    std::optional<std::string> iconName;
    std::vector<std::string> userTags;
};

}  // namespace BrindleCollections::DataEditor
