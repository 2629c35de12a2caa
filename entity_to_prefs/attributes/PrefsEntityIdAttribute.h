#pragma once
#include <memory>

#include "engine/Attribute.h"

namespace EntityToPrefs {

// Marks the field or property (text) that holds an entity's id in its preference keys.
class PrefsEntityIdAttribute : public engine::Attribute {
  public:
    static std::shared_ptr<const engine::Attribute> Make() {
        return std::make_shared<PrefsEntityIdAttribute>();
    }
};

}  // namespace EntityToPrefs
