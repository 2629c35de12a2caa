#pragma once
#include <string>
#include <utility>

#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// The member that holds a named group of the node's child elements. At most once per field or
// property.
class NodeGroupedElementAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::FieldOrProperty;

    NodeGroupedElementAttribute(std::string displayName, bool findTree, bool hideIfEmpty)
        : findTree(findTree), hideIfEmpty(hideIfEmpty), displayName(std::move(displayName)) {}

    bool findTree;
    bool hideIfEmpty;
    std::string displayName;
};

}  // namespace BrindleCollections::DataEditor
