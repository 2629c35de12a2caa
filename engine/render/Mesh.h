#pragma once
#include <string>
#include <utility>

#include "engine/Object.h"

namespace engine {

// A named shape that mesh filters hand to their renderer.
class Mesh : public Object {
  public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}
    std::string name;
};

}  // namespace engine
