#pragma once
#include <string>
#include <utility>

#include "engine/Object.h"

namespace engine {

// A named look that renderers draw with. Shared by every renderer that uses it.
class Material : public Object {
  public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}
    std::string name;
};

}  // namespace engine
