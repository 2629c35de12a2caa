#pragma once
#include <string>
#include <utility>

#include "engine/Attribute.h"

namespace ViewSystem {

// Marks handler methods offered by the editor for event bindings; no run-time behaviour.
class ViewSystemEventAttribute : public engine::Attribute {
  public:
    ViewSystemEventAttribute() = default;
    explicit ViewSystemEventAttribute(std::string groupName) : groupName(std::move(groupName)) {}
    const std::string& GetGroupName() const { return groupName; }
    std::string groupName = "Default";
};

}  // namespace ViewSystem
