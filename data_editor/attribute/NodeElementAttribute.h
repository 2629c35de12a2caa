#pragma once
#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// The field or property that holds the node's child elements. Holds nothing; at most once per
// member.
class NodeElementAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::FieldOrProperty;
};

}  // namespace BrindleCollections::DataEditor
