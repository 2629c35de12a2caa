#pragma once
#include <memory>

#include "engine/Attribute.h"

namespace QuillbeamGames::GameSystem {

// Marks a field or property that the application controller fills by its declared type.
class InjectAttribute : public engine::Attribute {
  public:
    static std::shared_ptr<const InjectAttribute> Make() {
        return std::make_shared<InjectAttribute>();
    }
};

}  // namespace QuillbeamGames::GameSystem
