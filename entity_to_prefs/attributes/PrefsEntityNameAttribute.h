#pragma once
#include <memory>
#include <string>

#include "engine/Attribute.h"

namespace EntityToPrefs {

// On a class: the entity name to use in preference keys instead of the class's short name.
class PrefsEntityNameAttribute : public engine::Attribute {
  public:
    explicit PrefsEntityNameAttribute(std::string name) : Name(std::move(name)) {}
    static std::shared_ptr<const engine::Attribute> Make(std::string name) {
        return std::make_shared<PrefsEntityNameAttribute>(std::move(name));
    }
    const std::string Name;
};

}  // namespace EntityToPrefs
