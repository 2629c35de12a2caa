#pragma once
#include <string>
#include <vector>

#include "data_editor/attribute/AttributeTargets.h"
#include "engine/Attribute.h"

namespace BrindleCollections::DataEditor::Editor {

// A method the tool calls when the node is double-clicked. At most once per method.
class NodeOnDoubleClickAttribute : public engine::Attribute {
  public:
    static constexpr AttributeTargets kValidOn = AttributeTargets::Method;

    std::vector<std::string> userTags;
};

}  // namespace BrindleCollections::DataEditor::Editor
