#pragma once
#include <string>
#include <vector>

#include "engine/DataAsset.h"

namespace EntityToPrefs {

// A description of stored entries for editing tools (three parallel lists). The game never
// reads it.
class PrefsState : public engine::DataAsset {
  public:
    enum class ValueType { String = 0, Int = 1, Float = 2, Bool = 3 };

    std::vector<std::string> PPKeys;
    std::vector<ValueType> ValueTypes;
    std::vector<std::string> StringValues;
};

}  // namespace EntityToPrefs
