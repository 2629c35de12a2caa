#pragma once
#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// The field or property whose value is the node's icon. Holds nothing; at most once per member.
class NodeIconAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::FieldOrProperty;
};

}  // namespace BrindleCollections::DataEditor
