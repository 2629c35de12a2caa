#pragma once
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"

namespace BrindleCollections::DataEditor {

// Checks the data-editor markers attached to a registered type against their rules: each marker
// stands only where it may (classes, fields and properties, or methods) and at most once on one
// target. Registration code runs it in tests; the markers themselves have no behaviour.
class MarkerPlacement {
  public:
    // One line per broken rule, in the order the type reports its class, members and methods;
    // empty when every marker stands where it may.
    static std::vector<std::string> Check(const engine::TypeInfo& type);
};

}  // namespace BrindleCollections::DataEditor
