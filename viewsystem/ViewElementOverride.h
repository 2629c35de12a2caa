#pragma once
#include <vector>

#include "viewsystem/ViewSystemComponentData.h"

namespace ViewSystem {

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

}  // namespace ViewSystem
