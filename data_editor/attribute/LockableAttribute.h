#pragma once
#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor {

// For the engine's inspector: the field or property can be locked against edits. Holds nothing; at
// most once per member.
class LockableAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::FieldOrProperty;
};

}  // namespace BrindleCollections::DataEditor
