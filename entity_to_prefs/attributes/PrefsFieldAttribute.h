#pragma once
#include <memory>

#include "engine/Attribute.h"

namespace EntityToPrefs {

// Marks a field or property that the preference mapper saves and loads.
class PrefsFieldAttribute : public engine::Attribute {
  public:
    static std::shared_ptr<const engine::Attribute> Make() {
        return std::make_shared<PrefsFieldAttribute>();
    }
};

}  // namespace EntityToPrefs
